/*
 * Checks how the player starts and stops from the command line: a short headless run exits with 0,
 * bad options with 2 and a main scene that cannot be parsed with 1. Each test launches the game as
 * a separate process and judges it by its exit code and, for the failures, by the message in its
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Testing::RunQuarro;

TEST(PlayerTest, RunsHeadlessForTheFramesAskedAndExitsCleanly) {
    Testing::TempFolder data;
    const auto result = RunQuarro({"--headless", "--frames", "30", "--data-dir", data.Path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(PlayerTest, BadOptionsAreAClearErrorWithExitCode2) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case pairs a command line with a part of the message it must produce. The argument list
    // must not be empty, since its first entry labels a failure.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a whole number"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT"},
        {{"--safe-area", "1,2,3"}, "--safe-area needs X,Y,W,H"},
        // An option where the value should be is a forgotten value, not a folder named after the option.
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--log-file", "--frames", "3"}, "--log-file needs a file"},
        {{"--log-level", "loud"}, "--log-level needs debug, info, warning or error"},
        {{"--inspector", "--no-inspector"}, "--inspector and --no-inspector cannot be used together"},
        {{"--tuning"}, "--tuning needs a file"},
        {{"--export-tuning"}, "--export-tuning needs a file"},
    };
    for (const Case& c : cases) {
        const auto result = RunQuarro(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments[0];
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(PlayerTest, AnUnreadableMainSceneIsAnErrorWithANonZeroExit) {
    Testing::TempFolder assets;
    // The folder has to exist first: an ofstream creates files, not directories.
    std::filesystem::create_directories(assets.Path() / "scenes");
    std::ofstream(assets.Path() / "build_scenes.json") << R"({"scenes": ["Main"]})";
    // The second comma after "id": 1 is the 40th character of this single line, hence the 1:40 in
    // the expected message. Changing the text before it moves that column.
    std::ofstream(assets.Path() / "scenes" / "Main.scene.json") << R"({"name": "Main", "objects": [ {"id": 1,, } ]})";
    Testing::TempFolder data;
    const auto result = RunQuarro(
        {"--headless", "--frames", "5", "--assets", assets.Path().string(), "--data-dir", data.Path().string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Main.scene.json:1:40: malformed JSON"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("cannot load the main scene"), std::string::npos) << result.output;
}

}  // namespace
