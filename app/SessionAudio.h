#pragma once
// The session's sound: the sound card when playing in a window, the null device when headless (the same
// mixing, frame for frame, heard by nobody); --mute silences everything whatever the player's switch says.
#include "PlayerOptions.h"

namespace Engine {
class Runtime;
}

namespace Quarro::App {

class SessionAudio {
public:
    // Without a sound card the game plays silently, with one information line saying so.
    static void Attach(Engine::Runtime& runtime, const PlayerOptions& options, bool windowed);
};

}  // namespace Quarro::App
