#pragma once
// Sets the program up from the player's options, loads the main scene and runs the frames.
#include <string>

#include "PlayerOptions.h"

namespace Quarro::App {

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

    PlayerOptions m_options;
    int m_finishedRuns = 0;
    std::string m_levelLoadFailure;  // why a level could not be loaded; the player stops on it
    int m_wonRuns = 0;
    bool m_demo = false;
};

}  // namespace Quarro::App
