#pragma once
// Sets the program up from the player's options, loads the main scene and runs the frames.
#include <string>

#include "PlayerOptions.h"

namespace Engine {
class Runtime;
}

namespace Quarro::App {

class SessionInput;
class WindowPlayer;

class GameHost {
public:
    explicit GameHost(PlayerOptions options) : m_options(std::move(options)) {}
    // The process exit code: 0 when the run ended normally.
    int Run();

private:
    bool Configure();
    bool ShouldStop(long long frame) const;
    void UseHeadlessDemo();
    void ApplyLogLevel() const;
    void SayWhatTheDemoPlayed(long long frames) const;
    // The window, input, sound and bot joined to the runtime; false (said on the console) when input cannot be.
    bool AttachSession(Engine::Runtime& runtime, WindowPlayer& window, SessionInput& input);
    bool LoadMainScene(Engine::Runtime& runtime);
    void NoteRunEnd(bool won, const Engine::Runtime& runtime);
    // Steps frames until the options, a quit or an unreadable file stop them; returns how many ran.
    long long PlayFrames(Engine::Runtime& runtime, WindowPlayer& window);

    PlayerOptions m_options;
    int m_finishedRuns = 0;
    std::string m_levelLoadFailure;  // why a level could not be loaded; the player stops on it
    int m_wonRuns = 0;
    bool m_demo = false;
};

}  // namespace Quarro::App
