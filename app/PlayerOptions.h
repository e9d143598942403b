#pragma once
// The player's command line (the engine's options, not the game's).
#include <optional>
#include <string>
#include <vector>

namespace Quarro::App {

struct PlayerOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool realtime = false;
    bool autoplay = false;
    std::optional<int> runs;
    std::string dataDir;
    std::string assetsDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenSizeGiven = false;
    float dpi = 440.0f;
    bool dpiGiven = false;                       // a window then plays at this density instead of the monitor's
    std::optional<std::vector<float>> safeArea;  // x, y, width, height
    std::string screenshot;
    std::optional<long long> screenshotFrame;
    bool drawEveryFrame = false;
    std::string inputScript;
    std::string recordInput;
    std::string logFile;
    std::string logLevel;  // what the console shows: debug, info (the default), warning or error
    bool mute = false;
    std::string recordFrames;  // a folder for the recorded frames of play
    long long recordFrom = 1;  // the first recorded frame
    bool inspector = false;    // the debug inspector's panel shown from the start
    bool noInspector = false;  // no corner control for the panel
    std::string exportTuning;  // where the inspector's tuned values go at the end of the run
    std::string tuning;        // tuned values applied as the objects they name come in
    bool gizmos = false;       // the debug shapes drawn over the picture from the start (F2 toggles them)
    std::string botSkill;      // empty: the bot grows careless as it wins
    std::optional<unsigned> botSeed;
    bool help = false;
};

struct ParseResult {
    PlayerOptions options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
const char* UsageText();

}  // namespace Quarro::App
