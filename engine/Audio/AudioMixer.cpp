/*
 * Mixes a fixed pool of voices into stereo blocks. Start claims a free slot and returns a handle,
 * which the other calls resolve through Find, so a stale handle does nothing. Gain changes and
 * stops only set up a ramp; Mix carries it out as it advances each voice, and frees the slot when
 * the voice ends. Voices hold raw pointers to their clips, so a clip must stay in place until its
 * voices have ended.
 */
#include "engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr double kOne = 4294967296.0;  // 1.0 in the voices' fixed point
// Turns the low 32 bits of a position into the interpolation weight between two clip frames.
constexpr float kFraction = 1.0f / 4294967296.0f;
}  // namespace

AudioMixer::AudioMixer(int sampleRate, int voices)
    : m_sampleRate(sampleRate), m_voices(static_cast<std::size_t>(voices)) {}

VoiceId AudioMixer::Start(const AudioClip& clip, float gain, float pitch, bool loop) {
    // MixVoice relies on at least one frame: with none, its subtraction for the last full position
    // would wrap around.
    if (clip.Frames() == 0 || clip.sampleRate <= 0) return {};
    for (std::size_t slot = 0; slot < m_voices.size(); ++slot) {
        Voice& voice = m_voices[slot];
        if (voice.active) continue;
        voice = Voice{};
        voice.clip = &clip;
        // A 44100 Hz clip at pitch 1 on a 48000 Hz mixer advances 0.91875 clip frames per output
        // frame. The floor of 0.01 keeps a zero or negative pitch moving forward, and the minimum
        // step of 1 below keeps MixVoice from dividing by zero.
        const double step = static_cast<double>(clip.sampleRate) / m_sampleRate * std::max(pitch, 0.01f);
        voice.step = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(step * kOne)));
        voice.loop = loop;
        voice.active = true;
        voice.generation = m_nextGeneration++;
        // Zero means no voice, so the counter skips it when it wraps.
        if (m_nextGeneration == 0) m_nextGeneration = 1;
        // A short attack too: a clip that starts away from zero must not click.
        Ramp(voice, gain, kRampSeconds);
        return {static_cast<std::uint32_t>(slot), voice.generation};
    }
    return {};
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (!id || id.slot >= m_voices.size()) return nullptr;
    Voice& voice = m_voices[id.slot];
    return voice.active && voice.generation == id.generation ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Ramp(Voice& voice, float target, float seconds) {
    voice.targetGain = target;
    // The default 0.005 seconds at 48000 Hz gives 240 frames. At least one frame is kept, as the
    // next line divides by it and a stopping voice is freed only when a ramp runs out.
    voice.rampFrames = std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(m_sampleRate))));
    voice.gainStep = (target - voice.gain) / static_cast<float>(voice.rampFrames);
}

void AudioMixer::SetGain(VoiceId id, float gain) {
    Voice* voice = Find(id);
    // A stopping voice is left alone, or the new target would replace its fade to silence. An
    // unchanged target does not restart the ramp.
    if (voice && !voice->stopping && gain != voice->targetGain) Ramp(*voice, gain, kRampSeconds);
}

void AudioMixer::Stop(VoiceId id, float fadeSeconds) {
    Voice* voice = Find(id);
    if (!voice || voice->stopping) return;
    // The voice stays active, and its slot taken, until MixVoice finishes the fade.
    voice->stopping = true;
    Ramp(*voice, 0.0f, std::max(fadeSeconds, kRampSeconds));
}

void AudioMixer::StopAll() {
    // Cuts at once with no fade, so no voice reads its clip after this returns.
    for (Voice& voice : m_voices) voice.active = false;
}

bool AudioMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.active; }));
}

namespace {

// `count` frames of a voice into `out` (interleaved stereo, or mono for a mono clip), none of which reaches
// the clip's last frame (so the next frame of the interpolation is always there); with the gain ramping by
// `gainStep` a frame, or steady.
template <bool StereoClip, bool Ramping>
void MixSpan(const float* samples, std::uint64_t& position, std::uint64_t step, float& gain, float gainStep, float* out,
             std::size_t count) {
    std::uint64_t p = position;
    float g = gain;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(p >> 32);
        const float t = static_cast<float>(p & 0xFFFFFFFFu) * kFraction;
        // Stepped before use, so the last frame of a ramp already plays at the target gain.
        if constexpr (Ramping) g += gainStep;
        if constexpr (StereoClip) {
            const float* a = samples + 2 * index;
            out[2 * i] += (a[0] + (a[2] - a[0]) * t) * g;
            out[2 * i + 1] += (a[1] + (a[3] - a[1]) * t) * g;
        } else {
            out[i] += (samples[index] + (samples[index + 1] - samples[index]) * t) * g;
        }
        p += step;
    }
    position = p;
    gain = g;
}

}  // namespace

bool AudioMixer::MixVoice(Voice& voice, float* stereo, float* mono, std::size_t frames) {
    const AudioClip& clip = *voice.clip;
    const float* samples = clip.samples.data();
    const std::size_t length = clip.Frames();
    const bool stereoClip = clip.channels == 2;
    const std::uint64_t end = static_cast<std::uint64_t>(length) << 32;
    // A one-frame clip gives 0 here, so each of its frames takes the last-frame branch below.
    const std::uint64_t lastFull = end - (1ULL << 32);  // below it a frame and its next are both in the clip
    std::size_t done = 0;
    while (done < frames) {
        if (voice.position >= end) {
            if (!voice.loop) return false;
            // The remainder keeps the fraction of a frame past the end, so a loop does not drift,
            // and it also copes with a step longer than the whole clip.
            voice.position %= end;
        }
        std::size_t count = frames - done;
        if (voice.position < lastFull) {
            // Rounded up to count the output frames that start below lastFull. In clip frames,
            // with lastFull 9, position 7.5 and step 1, the room is 2: 7.5 and 8.5 are mixed here,
            // and 9.5 goes to the other branch.
            const std::uint64_t room = (lastFull - voice.position + voice.step - 1) / voice.step;
            if (room < count) count = static_cast<std::size_t>(room);
            const bool ramping = voice.rampFrames > 0;
            // The span also ends with the ramp, so MixSpan never has to test for its end; the loop
            // then goes on at a steady gain.
            if (ramping && static_cast<std::size_t>(voice.rampFrames) < count)
                count = static_cast<std::size_t>(voice.rampFrames);
            if (stereoClip) {
                float* out = stereo + 2 * done;
                ramping
                    ? MixSpan<true, true>(samples, voice.position, voice.step, voice.gain, voice.gainStep, out, count)
                    : MixSpan<true, false>(samples, voice.position, voice.step, voice.gain, voice.gainStep, out, count);
            } else {
                float* out = mono + done;
                ramping
                    ? MixSpan<false, true>(samples, voice.position, voice.step, voice.gain, voice.gainStep, out, count)
                    : MixSpan<false, false>(samples, voice.position, voice.step, voice.gain, voice.gainStep, out,
                                            count);
            }
            if (ramping) {
                voice.rampFrames -= static_cast<int>(count);
                if (voice.rampFrames == 0) {
                    // Set exactly, to drop the rounding error that the repeated steps have built
                    // up.
                    voice.gain = voice.targetGain;
                    if (voice.stopping) return false;
                }
            }
        } else {
            // The clip's last frame: its next is the first again when looping, else itself.
            const auto index = static_cast<std::size_t>(voice.position >> 32);
            const float t = static_cast<float>(voice.position & 0xFFFFFFFFu) * kFraction;
            const std::size_t next = voice.loop ? 0 : index;
            if (voice.rampFrames > 0) {
                voice.gain += voice.gainStep;
                if (--voice.rampFrames == 0) {
                    voice.gain = voice.targetGain;
                    // This frame is skipped, which loses nothing, as the gain has just reached
                    // zero.
                    if (voice.stopping) return false;
                }
            }
            if (stereoClip) {
                for (std::size_t channel = 0; channel < 2; ++channel) {
                    const float a = samples[2 * index + channel], b = samples[2 * next + channel];
                    stereo[2 * done + channel] += (a + (b - a) * t) * voice.gain;
                }
            } else {
                mono[done] += (samples[index] + (samples[next] - samples[index]) * t) * voice.gain;
            }
            voice.position += voice.step;
            // One frame at a time, so the loop checks again whether the position has passed the
            // end.
            count = 1;
        }
        done += count;
    }
    return true;
}

void AudioMixer::Mix(float* stereo, std::size_t frames) {
    // Mono clips (most of them) are summed once into one channel, then spread to both sides.
    std::fill(stereo, stereo + frames * 2, 0.0f);
    // The buffer only grows, so later blocks of the same or a smaller size allocate nothing.
    if (m_mono.size() < frames) m_mono.resize(frames);
    std::fill(m_mono.begin(), m_mono.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
    for (Voice& voice : m_voices) {
        if (voice.active && !MixVoice(voice, stereo, m_mono.data(), frames)) voice.active = false;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        stereo[2 * i] += m_mono[i];
        stereo[2 * i + 1] += m_mono[i];
    }
    // Several loud sounds at once are bent softly under full scale instead of clipped; below the knee the
    // sound is untouched (and the branch is rarely taken).
    constexpr float knee = 0.8f;
    float loudest = 0.0f;
    for (std::size_t i = 0; i < frames * 2; ++i) loudest = std::max(loudest, std::fabs(stereo[i]));
    // A quiet block leaves here after one scan, with no tanh worked out.
    if (loudest <= knee) return;
    for (std::size_t i = 0; i < frames * 2; ++i) {
        const float magnitude = std::fabs(stereo[i]);
        if (magnitude > knee) {
            // The curve leaves the knee at slope 1, so there is no audible corner, and approaches
            // 1 from below: a magnitude of 1.2 becomes 0.8 + 0.2 * tanh(2), about 0.993.
            stereo[i] = std::copysign(knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee)), stereo[i]);
        }
    }
}

}  // namespace Engine
