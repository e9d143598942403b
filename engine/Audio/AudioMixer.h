#pragma once
// Adds up the playing voices into stereo frames. A voice reads a clip in place at its own rate and pitch
// (linear interpolation), once or looping, with a gain that moves to each new target over a short ramp so
// that volume changes, mutes and stops never click. The pool of voices is fixed, and mixing allocates
// nothing once a block of the frame's size has been mixed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace Engine {

// A voice's handle: its slot and the generation of the slot when it was started, so a handle to a voice
// that has ended (and whose slot plays something else) reads as stopped.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

class AudioMixer {
public:
    static constexpr int kDefaultVoices = 48;
    static constexpr float kRampSeconds = 0.005f;

    explicit AudioMixer(int sampleRate, int voices = kDefaultVoices);

    int SampleRate() const { return m_sampleRate; }
    // Starts `clip` (which must outlive the voice) at `gain` and `pitch` (1: as recorded); none when every
    // voice is busy.
    VoiceId Start(const AudioClip& clip, float gain, float pitch, bool loop);
    // Moves the voice's gain to `gain` over the short ramp.
    void SetGain(VoiceId voice, float gain);
    // Fades the voice out over `fadeSeconds` (at least the short ramp) and frees it.
    void Stop(VoiceId voice, float fadeSeconds = kRampSeconds);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    int ActiveVoices() const;

    // Overwrites `stereo` with the next `frames` frames of every voice, kept within [-1, 1] by a soft knee.
    void Mix(float* stereo, std::size_t frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        // In clip frames, fixed point with 32 fraction bits: the interpolation's hot loop stays in integers.
        std::uint64_t position = 0;
        std::uint64_t step = 1ULL << 32;  // clip frames per output frame
        float gain = 0.0f;
        float targetGain = 0.0f;
        float gainStep = 0.0f;  // per output frame while ramping
        int rampFrames = 0;     // frames left in the ramp
        bool loop = false;
        bool stopping = false;  // freed when the ramp reaches silence
        std::uint32_t generation = 0;
        bool active = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Ramp(Voice& voice, float target, float seconds);
    // Adds `frames` frames of one voice to the stereo or the mono buffer; false when the voice has ended.
    bool MixVoice(Voice& voice, float* stereo, float* mono, std::size_t frames);

    int m_sampleRate;
    std::vector<Voice> m_voices;
    std::vector<float> m_mono;
    std::uint32_t m_nextGeneration = 1;
};

}  // namespace Engine
