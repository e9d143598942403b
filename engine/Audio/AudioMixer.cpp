#include "engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer(int sampleRate, int voices) : m_sampleRate(sampleRate), m_voices(static_cast<std::size_t>(voices)) {}

VoiceId AudioMixer::Start(const AudioClip& clip, float gain, float pitch, bool loop) {
    if (clip.Frames() == 0 || clip.sampleRate <= 0) return {};
    for (std::size_t slot = 0; slot < m_voices.size(); ++slot) {
        Voice& voice = m_voices[slot];
        if (voice.active) continue;
        voice = Voice{};
        voice.clip = &clip;
        voice.step = static_cast<double>(clip.sampleRate) / m_sampleRate * std::max(pitch, 0.01f);
        voice.loop = loop;
        voice.active = true;
        voice.generation = m_nextGeneration++;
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
    voice.rampFrames = std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(m_sampleRate))));
    voice.gainStep = (target - voice.gain) / static_cast<float>(voice.rampFrames);
}

void AudioMixer::SetGain(VoiceId id, float gain) {
    Voice* voice = Find(id);
    if (voice && !voice->stopping && gain != voice->targetGain) Ramp(*voice, gain, kRampSeconds);
}

void AudioMixer::Stop(VoiceId id, float fadeSeconds) {
    Voice* voice = Find(id);
    if (!voice || voice->stopping) return;
    voice->stopping = true;
    Ramp(*voice, 0.0f, std::max(fadeSeconds, kRampSeconds));
}

void AudioMixer::StopAll() {
    for (Voice& voice : m_voices) voice.active = false;
}

bool AudioMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.active; }));
}

bool AudioMixer::MixVoice(Voice& voice, float* stereo, std::size_t frames) {
    const AudioClip& clip = *voice.clip;
    const float* samples = clip.samples.data();
    const std::size_t length = clip.Frames();
    const bool stereoClip = clip.channels == 2;
    const double end = static_cast<double>(length);
    double position = voice.position;
    float gain = voice.gain;
    for (std::size_t i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!voice.loop) return false;
            position = std::fmod(position, end);
        }
        const auto index = static_cast<std::size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(index));
        std::size_t next = index + 1;
        if (next >= length) next = voice.loop ? 0 : index;
        if (voice.rampFrames > 0) {
            gain += voice.gainStep;
            if (--voice.rampFrames == 0) {
                gain = voice.targetGain;
                if (voice.stopping) return false;
            }
        }
        if (stereoClip) {
            const float left = samples[2 * index] + (samples[2 * next] - samples[2 * index]) * t;
            const float right = samples[2 * index + 1] + (samples[2 * next + 1] - samples[2 * index + 1]) * t;
            stereo[2 * i] += left * gain;
            stereo[2 * i + 1] += right * gain;
        } else {
            const float value = (samples[index] + (samples[next] - samples[index]) * t) * gain;
            stereo[2 * i] += value;
            stereo[2 * i + 1] += value;
        }
        position += voice.step;
    }
    voice.position = position;
    voice.gain = gain;
    return true;
}

void AudioMixer::Mix(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    for (Voice& voice : m_voices) {
        if (voice.active && !MixVoice(voice, stereo, frames)) voice.active = false;
    }
    for (std::size_t i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace Engine
