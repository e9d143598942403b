/*
 * Routes the game's sounds to the current runtime's audio service. Playing and muting both go
 * through Audio, which configures the channels when it meets a service without them, so callers
 * need no setup step.
 */
#include "Quarro/Sound/GameSounds.h"

namespace Quarro::Sound {

namespace {
// Muting walks this list, so a channel added in Audio has to be added here too or the sound switch
// will miss it.
constexpr const char* kAllChannels[] = {Channels::Effects, Channels::Steps, Channels::Interface, Channels::Music};
}  // namespace

Engine::AudioService& GameSounds::Audio() {
    Engine::AudioService& audio = Engine::Runtime::Current().Service<Engine::AudioService>();
    // The effects channel stands for all four: once it exists, none is configured again.
    // Configuring it elsewhere first would leave the other three out.
    if (!audio.HasChannel(Channels::Effects)) {
        // Repeated effects vary a little in pitch so that a run of pickups or taps does not sound mechanical.
        audio.ConfigureChannel(Channels::Effects,
                               {.sources = 8, .volume = 0.9f, .pitchVariation = 0.6f, .shuffle = {}});
        audio.ConfigureChannel(Channels::Steps, {.sources = 3,
                                                 .volume = 0.35f,
                                                 .pitchVariation = 1.0f,
                                                 .shuffle = {"step_1", "step_2", "step_3", "step_4"}});
        audio.ConfigureChannel(Channels::Interface,
                               {.sources = 6, .volume = 0.9f, .pitchVariation = 0.0f, .shuffle = {}});
        audio.ConfigureChannel(Channels::Music, {.sources = 2, .volume = 0.6f, .pitchVariation = 0.0f, .shuffle = {}});
    }
    return audio;
}

Engine::VoiceId GameSounds::Play(std::string_view channel, std::string_view clip,
                                 const Engine::AudioPlayOptions& options) {
    return Audio().Play(channel, clip, options);
}

Engine::VoiceId GameSounds::PlayStep(float volume) {
    // No clip is named here: the channel's shuffle list supplies it.
    return Audio().PlayShuffled(Channels::Steps, {.volume = volume, .pitch = 1.0f, .loop = false});
}

void GameSounds::SetGameChannelsMuted(bool muted) {
    // Fetching the service through Audio means the channels exist before they are muted, even when
    // no sound has played yet.
    Engine::AudioService& audio = Audio();
    for (const char* channel : kAllChannels) audio.SetChannelMuted(channel, muted);
}

}  // namespace Quarro::Sound
