#pragma once
// A channel groups the sounds of one kind (effects, interface, music) under one volume and one mute, and
// plays them on its own pool of sources: when every source is busy, the oldest sound gives its source up.
// A shuffle channel plays the clips of its list in random order, never the same one twice in a row.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Audio/AudioMixer.h"

namespace Engine {

struct AudioChannelSettings {
    int sources = 4;                   // sounds the channel plays at once
    float volume = 1.0f;               // [0, 1]
    float pitchVariation = 0.0f;       // semitones either way, drawn for each play
    std::vector<std::string> shuffle;  // the clips PlayShuffled picks from
};

class AudioChannel {
public:
    AudioChannel(std::string name, AudioChannelSettings settings)
        : m_name(std::move(name)), m_settings(std::move(settings)), m_sources(SourceCount()) {}

    const std::string& Name() const { return m_name; }
    const AudioChannelSettings& Settings() const { return m_settings; }
    float Volume() const { return m_settings.volume; }
    bool IsMuted() const { return m_muted; }

private:
    friend class AudioService;

    std::size_t SourceCount() const {
        return static_cast<std::size_t>(m_settings.sources < 1 ? 1 : m_settings.sources);
    }

    std::string m_name;
    AudioChannelSettings m_settings;
    bool m_muted = false;
    std::vector<VoiceId> m_sources;     // one voice per source, none when idle
    std::vector<float> m_sourceVolume;  // the play's own volume, below the channel's
    std::size_t m_oldest = 0;           // the source taken next when all are busy
    int m_lastShuffled = -1;            // index into the shuffle list
};

}  // namespace Engine
