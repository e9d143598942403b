#pragma once
// The game's sound: clips by id from the assets' audio folder, channels of pooled sources, one mixer, one
// device. Sounds start during the frame and are mixed at its end for exactly the frame's unscaled time, so a
// sound asked for in frame N is heard from the first sample of frame N's block on every device, the null
// device of headless runs and tests included.
//
// Failures never stop the game: a clip that is missing or unreadable is one error naming it, and that sound
// stays silent; without a device the service mixes for the null device.
//
// Shuffles and pitch variation draw from the service's own generator, never from the game's random numbers,
// so sound leaves a replayed run exactly as it was.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioChannel.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Core/Runtime.h"

namespace Engine {

struct AudioPlayOptions {
    float volume = 1.0f;  // on top of the channel's
    float pitch = 1.0f;   // before the channel's variation
    bool loop = false;
};

// One play, as the record keeps it.
struct AudioPlay {
    std::uint64_t frame = 0;  // the runtime's frame count when it started
    std::string channel;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // with the variation drawn
    bool loop = false;
};

class AudioService final : public RuntimeService {
public:
    AudioService();
    ~AudioService() override;

    // The device from now on (none: the null device). Sounds already playing stop.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *m_device; }

    // Clips are read from `<folder>/<id>.wav`; the default folder is the assets root's "audio".
    void SetClipFolder(std::string folder);
    // The clip, read on first use; none (one error, the first time) when it is missing or unreadable.
    const AudioClip* Clip(std::string_view id);
    // A clip made in code; replaces one of the same id.
    void AddClip(AudioClip clip);

    // The channel, made with default settings on first use.
    AudioChannel& Channel(std::string_view name);
    bool HasChannel(std::string_view name) const { return m_channels.find(name) != m_channels.end(); }
    // Makes or re-makes a channel; what it was playing stops.
    AudioChannel& ConfigureChannel(std::string_view name, AudioChannelSettings settings);
    void SetChannelVolume(std::string_view name, float volume);
    void SetChannelMuted(std::string_view name, bool muted);

    // Everything at once: the player's switch and --mute. Sounds keep their place while muted.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }
    void SetVolume(float volume);
    float Volume() const { return m_volume; }

    // Starts a clip on a channel's next source; none when the clip cannot be played.
    VoiceId Play(std::string_view channel, std::string_view clip, const AudioPlayOptions& options = {});
    // The channel's next shuffled clip: random, never the one it played last.
    VoiceId PlayShuffled(std::string_view channel, const AudioPlayOptions& options = {});
    void Stop(VoiceId voice, float fadeSeconds = AudioMixer::kRampSeconds);
    void StopChannel(std::string_view name, float fadeSeconds = AudioMixer::kRampSeconds);
    bool IsPlaying(VoiceId voice) const { return m_mixer.IsPlaying(voice); }
    int ActiveVoices() const { return m_mixer.ActiveVoices(); }

    // The latest plays (up to kRecordLimit), oldest first: what tests check.
    static constexpr std::size_t kRecordLimit = 4096;
    const std::vector<AudioPlay>& Played() const { return m_played; }
    void ClearRecord() { m_played.clear(); }

    // Frames handed to the device so far.
    std::uint64_t MixedFrames() const { return m_mixedFrames; }
    void SeedShuffle(std::uint64_t seed) { m_randomState = seed; }

    void OnEndOfFrame() override;
    void OnShutdown() override;

private:
    struct LoadedClip {
        std::unique_ptr<AudioClip> clip;  // none: missing or unreadable, reported once
    };

    float Gain(const AudioChannel& channel, float playVolume) const;
    void ApplyGains();
    void ApplyGains(AudioChannel& channel);
    float NextRandom();  // [0, 1)

    std::unique_ptr<AudioDevice> m_device;
    AudioMixer m_mixer;
    std::string m_clipFolder;
    std::map<std::string, LoadedClip, std::less<>> m_clips;
    std::map<std::string, std::unique_ptr<AudioChannel>, std::less<>> m_channels;
    std::vector<float> m_buffer;
    std::vector<AudioPlay> m_played;
    bool m_muted = false;
    float m_volume = 1.0f;
    std::uint64_t m_mixedFrames = 0;
    double m_mixedUntil = 0.0;  // unscaled seconds of the runtime already mixed
    std::uint64_t m_randomState = 0x5EED5EEDULL;
};

}  // namespace Engine
