// The sound card, fed from the main thread through SDL's queue: no callback thread, so the mixer and the
// game share one clock. A little silence is queued ahead to ride out uneven frames; when the queue runs dry
// (a stalled frame) or backs up (a burst of short frames), it is set back to that margin.
#include <SDL.h>

#include <vector>

#include "engine/Audio/AudioDevice.h"

namespace Engine {

namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, int sampleRate, std::string name)
        : m_id(id), m_sampleRate(sampleRate), m_name(std::move(name)) {
        SDL_PauseAudioDevice(m_id, 0);
    }
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(m_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return m_name; }
    int SampleRate() const override { return m_sampleRate; }

    void Submit(const float* stereo, std::size_t frames) override {
        constexpr std::size_t frameBytes = 2 * sizeof(float);
        const std::size_t margin = static_cast<std::size_t>(m_sampleRate) * kMarginMs / 1000;
        const std::size_t queued = SDL_GetQueuedAudioSize(m_id) / frameBytes;
        if (queued > margin * 4) SDL_ClearQueuedAudio(m_id);
        if (queued == 0 || queued > margin * 4) {
            m_silence.assign(margin * 2, 0.0f);
            SDL_QueueAudio(m_id, m_silence.data(), static_cast<Uint32>(margin * frameBytes));
        }
        SDL_QueueAudio(m_id, stereo, static_cast<Uint32>(frames * frameBytes));
    }

private:
    static constexpr int kMarginMs = 40;

    SDL_AudioDeviceID m_id;
    int m_sampleRate;
    std::string m_name;
    std::vector<float> m_silence;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = NullAudioDevice::kDefaultSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::make_unique<SdlAudioDevice>(id, got.freq, std::string("SDL ") + (driver ? driver : "audio"));
}

}  // namespace Engine
