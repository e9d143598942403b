/*
 * Turns play requests by channel and clip name into mixer voices, and feeds the device one block
 * per frame. Play finds or makes the channel, loads the clip through the cache, picks a source and
 * starts a voice at the combined gain; OnEndOfFrame then mixes the time that has passed since the
 * last block. Channels keep voice handles that mean something only to the current mixer, while
 * voices point into the cached clips. Replacing either one therefore has to clear the handles as
 * well.
 */
#include "engine/Audio/AudioService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

namespace {
// A frame longer than this (a stall in a windowed run) is mixed as this much: the device skips ahead.
constexpr double kLongestBlockSeconds = 0.25;
}  // namespace

AudioService::AudioService() : m_device(std::make_unique<NullAudioDevice>()), m_mixer(m_device->SampleRate()) {
    // Made during a frame, the service starts with that frame, so a sound asked for now is heard at once.
    if (const Runtime* runtime = Runtime::CurrentOrNull()) {
        m_mixedUntil = runtime->UnscaledTime() - (runtime->IsStepping() ? runtime->UnscaledDeltaTime() : 0.0);
    }
}

AudioService::~AudioService() = default;

void AudioService::UseDevice(std::unique_ptr<AudioDevice> device) {
    m_device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The new mixer numbers its voices from 1 again, so handles kept by the channels could match
    // unrelated new voices; they are cleared below.
    m_mixer = AudioMixer(m_device->SampleRate());
    for (auto& [name, channel] : m_channels) std::fill(channel->m_sources.begin(), channel->m_sources.end(), VoiceId{});
}

void AudioService::SetClipFolder(std::string folder) { m_clipFolder = std::move(folder); }

const AudioClip* AudioService::Clip(std::string_view id) {
    // An entry without a clip is an earlier failure: it returns null again with no new read and no
    // second error.
    if (const auto it = m_clips.find(id); it != m_clips.end()) return it->second.clip.get();
    // Entered before the checks, so that a failure below leaves the empty entry that remembers it.
    LoadedClip& loaded = m_clips[std::string(id)];
    // An id names a file of the audio folder and nothing else: no paths out of it.
    const bool plainName = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plainName) {
        LogTags::Audio.Error("'" + std::string(id) +
                             "' is not a clip name (letters, digits, '_' and '-'); it stays silent");
        return nullptr;
    }
    const std::string folder = m_clipFolder.empty() ? AssetDatabase::Root() + "/audio" : m_clipFolder;
    const std::string path = folder + "/" + std::string(id) + ".wav";
    std::string error;
    std::optional<AudioClip> read = WavFile::Read(path, error);
    if (!read) {
        LogTags::Audio.Error("Cannot load the clip '" + std::string(id) + "' (" + path + "): " + error +
                             "; it stays silent");
        return nullptr;
    }
    read->id = std::string(id);
    loaded.clip = std::make_unique<AudioClip>(std::move(*read));
    return loaded.clip.get();
}

void AudioService::AddClip(AudioClip clip) {
    // A clip being replaced may be playing: its voices end first.
    if (const auto it = m_clips.find(clip.id); it != m_clips.end() && it->second.clip) {
        // StopAll and not a fade, because a fading voice would go on reading the old samples after
        // they are freed below.
        m_mixer.StopAll();
        for (auto& [name, channel] : m_channels)
            std::fill(channel->m_sources.begin(), channel->m_sources.end(), VoiceId{});
    }
    // Copied first, since the clip, its id included, is moved away in the next statement.
    std::string id = clip.id;
    m_clips[id].clip = std::make_unique<AudioClip>(std::move(clip));
}

AudioChannel& AudioService::Channel(std::string_view name) {
    if (const auto it = m_channels.find(name); it != m_channels.end()) return *it->second;
    return ConfigureChannel(name, {});
}

// Replaces the channel object, so references to the earlier one must not be kept. The shuffle
// position and the source order start afresh.
AudioChannel& AudioService::ConfigureChannel(std::string_view name, AudioChannelSettings settings) {
    if (const auto it = m_channels.find(name); it != m_channels.end()) StopChannel(name);
    settings.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    auto channel = std::make_unique<AudioChannel>(std::string(name), std::move(settings));
    // Kept the same length as the sources, as ApplyGains walks both with one index.
    channel->m_sourceVolume.assign(channel->m_sources.size(), 1.0f);
    auto& slot = m_channels[std::string(name)];
    // The settings carry no mute, so the old channel's is taken over; a new channel starts
    // unmuted.
    const bool wasMuted = slot && slot->m_muted;
    slot = std::move(channel);
    slot->m_muted = wasMuted;
    return *slot;
}

void AudioService::SetChannelVolume(std::string_view name, float volume) {
    AudioChannel& channel = Channel(name);
    channel.m_settings.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGains(channel);
}

void AudioService::SetChannelMuted(std::string_view name, bool muted) {
    AudioChannel& channel = Channel(name);
    channel.m_muted = muted;
    ApplyGains(channel);
}

void AudioService::SetMuted(bool muted) {
    m_muted = muted;
    ApplyGains();
}

void AudioService::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGains();
}

// The three volumes multiply: 0.5 overall, 0.8 on the channel and 0.5 for the play give 0.2.
// Muting gives gain 0 but leaves the voice running.
float AudioService::Gain(const AudioChannel& channel, float playVolume) const {
    if (m_muted || channel.m_muted) return 0.0f;
    return m_volume * channel.m_settings.volume * playVolume;
}

void AudioService::ApplyGains() {
    for (auto& [name, channel] : m_channels) ApplyGains(*channel);
}

void AudioService::ApplyGains(AudioChannel& channel) {
    // Idle or finished sources need no test, as the mixer ignores handles that match no active
    // voice.
    for (std::size_t i = 0; i < channel.m_sources.size(); ++i)
        m_mixer.SetGain(channel.m_sources[i], Gain(channel, channel.m_sourceVolume[i]));
}

float AudioService::NextRandom() {
    // SplitMix64: small, and its own, so the game's random numbers are left alone.
    std::uint64_t z = (m_randomState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

VoiceId AudioService::Play(std::string_view channelName, std::string_view clipId, const AudioPlayOptions& options) {
    AudioChannel& channel = Channel(channelName);
    const AudioClip* clip = Clip(clipId);
    if (!clip) return {};

    // A free source, else the oldest one.
    std::size_t source = channel.m_sources.size();
    for (std::size_t i = 0; i < channel.m_sources.size(); ++i) {
        if (!m_mixer.IsPlaying(channel.m_sources[i])) {
            source = i;
            break;
        }
    }
    if (source == channel.m_sources.size()) {
        // The stolen sound fades out in its own mixer slot while the new one starts in another, so
        // the two overlap briefly.
        source = channel.m_oldest;
        m_mixer.Stop(channel.m_sources[source]);
    }
    // Goes round the sources in turn: with four of them started in order and all busy, the next
    // steal takes source 0 and the one after it source 1.
    channel.m_oldest = (source + 1) % channel.m_sources.size();

    float pitch = options.pitch;
    if (channel.m_settings.pitchVariation > 0.0f) {
        // Maps the draw to either side of zero. With a variation of 2, a draw of 0.75 gives +1
        // semitone, a pitch factor of about 1.059.
        const float semitones = (NextRandom() * 2.0f - 1.0f) * channel.m_settings.pitchVariation;
        pitch *= std::exp2(semitones / 12.0f);
    }
    const float volume = std::clamp(options.volume, 0.0f, 1.0f);
    // Muted plays are started and recorded too, at gain 0, so unmuting brings them in at the right
    // place.
    const VoiceId voice = m_mixer.Start(*clip, Gain(channel, volume), pitch, options.loop);
    channel.m_sources[source] = voice;
    channel.m_sourceVolume[source] = volume;
    // Drops the oldest 1024 at once, so the shift of the whole record is not paid on each play.
    if (m_played.size() >= kRecordLimit) m_played.erase(m_played.begin(), m_played.begin() + kRecordLimit / 4);
    const Runtime* runtime = Runtime::CurrentOrNull();
    m_played.push_back({runtime ? runtime->FrameCount() : 0, channel.Name(), clip->id, volume, pitch, options.loop});
    return voice;
}

VoiceId AudioService::PlayShuffled(std::string_view channelName, const AudioPlayOptions& options) {
    AudioChannel& channel = Channel(channelName);
    const auto& list = channel.m_settings.shuffle;
    if (list.empty()) {
        LogTags::Audio.Warning("The channel '" + channel.Name() + "' has no clips to shuffle");
        return {};
    }
    int pick = 0;
    if (list.size() > 1) {
        // Draw among the others: every clip but the last one is equally likely.
        const int others = static_cast<int>(list.size()) - (channel.m_lastShuffled >= 0 ? 1 : 0);
        // With four clips and clip 1 played last, the draw is 0 to 2, and 1 and 2 move up to 2 and
        // 3 below. The min keeps the index in range should the product round up.
        pick = std::min(static_cast<int>(NextRandom() * static_cast<float>(others)), others - 1);
        if (channel.m_lastShuffled >= 0 && pick >= channel.m_lastShuffled) ++pick;
    }
    channel.m_lastShuffled = pick;
    return Play(channelName, list[static_cast<std::size_t>(pick)], options);
}

void AudioService::Stop(VoiceId voice, float fadeSeconds) { m_mixer.Stop(voice, fadeSeconds); }

void AudioService::StopChannel(std::string_view name, float fadeSeconds) {
    const auto it = m_channels.find(name);
    if (it == m_channels.end()) return;
    for (VoiceId& voice : it->second->m_sources) {
        m_mixer.Stop(voice, fadeSeconds);
        // Cleared at once, so the sources are free for new sounds while the old voices fade out in
        // the mixer.
        voice = {};
    }
}

void AudioService::OnEndOfFrame() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return;
    const double now = runtime->UnscaledTime();
    const double rate = m_mixer.SampleRate();
    // After a stall of 2 seconds only the last 0.25 is mixed, 12000 frames at 48000 Hz.
    const double from = std::max(m_mixedUntil, now - kLongestBlockSeconds);
    // Rounding the two end points, and not the length, keeps the blocks from drifting off the
    // clock: at 48000 Hz, frames of 1/144 second starting from time 0 give 333, 334 and 333,
    // exactly 1000 in all.
    const auto frames = std::llround(now * rate) - std::llround(from * rate);
    m_mixedUntil = now;
    if (frames <= 0) return;
    m_buffer.resize(static_cast<std::size_t>(frames) * 2);
    m_mixer.Mix(m_buffer.data(), static_cast<std::size_t>(frames));
    m_device->Submit(m_buffer.data(), static_cast<std::size_t>(frames));
    m_mixedFrames += static_cast<std::uint64_t>(frames);
}

void AudioService::OnShutdown() {
    m_mixer.StopAll();
    // Keeps the mixer's rate, so the two still agree if another block is mixed.
    m_device = std::make_unique<NullAudioDevice>(m_mixer.SampleRate());
}

}  // namespace Engine
