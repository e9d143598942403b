#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

// What a player sees of the log: information and above on the console unless asked otherwise, the game's
// chatter (fights, haptics) only at the debug level, and every line of it in the log file.
namespace {

using Testing::TempFolder;

bool Says(const Testing::ProcessResult& result, const std::string& text) {
    return result.output.find(text) != std::string::npos;
}

// A run long enough for a fight, a haptic and the end of the first run.
Testing::ProcessResult Play(const TempFolder& data, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--headless", "--autoplay", "--runs",
                                          "1",          "--data-dir", data.Path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return Testing::RunQuarro(arguments);
}

TEST(PlayerLogTest, TheConsoleShowsWhatItsLevelLetThroughAndTheFileKeepsEverything) {
    struct Case {
        std::vector<std::string> level;
        bool debug, info, warning;
    };
    const std::vector<Case> cases = {
        {{}, false, true, true},
        {{"--log-level", "debug"}, true, true, true},
        {{"--log-level", "info"}, false, true, true},
        {{"--log-level", "warning"}, false, false, true},
        {{"--log-level", "error"}, false, false, false},
    };
    for (const Case& c : cases) {
        TempFolder data;
        const auto logFile = data / "quarro.log";
        std::vector<std::string> extra = c.level;
        extra.insert(extra.end(), {"--log-file", logFile.string()});
        const auto result = Play(data, extra);
        const std::string label = c.level.empty() ? "default" : c.level[1];
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(Says(result, "[Haptics] Play "), c.debug) << label << '\n' << result.output;
        EXPECT_EQ(Says(result, "Attack\n"), c.debug) << label;
        EXPECT_EQ(Says(result, "[Runs] run 1 ended"), c.info) << label;
        // The fresh folder has no save record yet: the game warns that it starts a new one.
        EXPECT_EQ(Says(result, "warning: [Save]"), c.warning) << label;

        const std::string file = TempFolder::Read(logFile);
        for (const char* line :
             {"debug: [Haptics] Play ", "debug: Attack\n", "[Runs] run 1 ended", "warning: [Save]"}) {
            EXPECT_NE(file.find(line), std::string::npos) << label << ": the log file lacks " << line;
        }
    }
}

TEST(PlayerLogTest, TheDemoEndsWithOneLineOnWhatWasPlayedAndWhereThePictureIs) {
    // No display: the player falls back to the demo.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    TempFolder data;
    const auto result = Testing::RunQuarro({"--data-dir", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string picture = (data / "demo.png").string();
    const std::string expected = "played 3 runs";
    const auto last = result.output.find_last_of('\n', result.output.size() - 2);
    const std::string lastLine = result.output.substr(last + 1);
    EXPECT_NE(lastLine.find(expected), std::string::npos) << result.output;
    EXPECT_NE(lastLine.find(picture), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
