/*
 * Applies the mute option to the runtime's audio service and, for an unmuted session in a window,
 * hands that service an SDL output device.
 */
#include "SessionAudio.h"

#include <string>

#include "engine/Audio/AudioService.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

namespace Quarro::App {

void SessionAudio::Attach(Engine::Runtime& runtime, const PlayerOptions& options, bool windowed) {
    Engine::AudioService& audio = runtime.Service<Engine::AudioService>();
    audio.SetMuted(options.mute);
    // Returning here keeps a muted window from opening the sound card at all.
    if (!windowed || options.mute) return;
    std::string reason;
    if (auto device = Engine::OpenSdlAudioDevice(reason)) {
        // Logged before the move below, which leaves `device` empty.
        Engine::LogTags::Audio.Info("Sound through " + std::string(device->Name()) + " at " +
                                    std::to_string(device->SampleRate()) + " Hz");
        audio.UseDevice(std::move(device));
    } else {
        Engine::LogTags::Audio.Info("No audio device (" + reason + "); the game plays silently");
    }
}

}  // namespace Quarro::App
