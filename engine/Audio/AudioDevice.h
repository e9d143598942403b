#pragma once
// Where mixed sound goes. The mixer runs on the main thread once per frame and hands the frame's samples
// to a device, so what plays when depends only on the frame clock: the null device of headless runs and
// tests hears exactly what a speaker would, frame for frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view Name() const = 0;
    // Output frames per second; every frame is two floats (left, right).
    virtual int SampleRate() const = 0;
    // The next `frames` stereo frames, interleaved.
    virtual void Submit(const float* stereo, std::size_t frames) = 0;
};

// Discards what it is given, or keeps it (tests) to be read back.
class NullAudioDevice final : public AudioDevice {
public:
    static constexpr int kDefaultSampleRate = 48000;

    explicit NullAudioDevice(int sampleRate = kDefaultSampleRate, bool capture = false)
        : m_sampleRate(sampleRate), m_capture(capture) {}

    std::string_view Name() const override { return "null"; }
    int SampleRate() const override { return m_sampleRate; }
    void Submit(const float* stereo, std::size_t frames) override;

    std::uint64_t SubmittedFrames() const { return m_submitted; }
    // Everything submitted so far when capturing (interleaved stereo).
    const std::vector<float>& Captured() const { return m_captured; }

private:
    int m_sampleRate;
    bool m_capture;
    std::uint64_t m_submitted = 0;
    std::vector<float> m_captured;
};

// The sound card through SDL's audio subsystem (no window needed). None, with the reason, when no device
// can be opened; SDL_AUDIODRIVER=dummy gives a device that plays nothing.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& reason);

}  // namespace Engine
