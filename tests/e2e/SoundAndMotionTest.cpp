/*
 * Covers recorded frames and their animated picture, sound clips that cannot be loaded, a corrupt
 * sound setting and bad recording options. Each test prepares its folders, launches the game
 * headless and then reads back what was written. The clip and setting tests count messages in the
 * log file, since an error has to appear exactly once and not merely be present.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/AnimatedPicture.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Testing::RunQuarro;

// Opened as binary because it also reads PNG data, which newline translation would damage on some
// platforms.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(SoundAndMotionTest, RecordedFramesBecomeAnAnimatedPictureOfThePlay) {
    Testing::TempFolder data, frames;
    const auto result =
        RunQuarro({"--headless", "--autoplay", "--mute", "--frames", "60", "--screen", "180x320", "--record-frames",
                   frames.Path().string(), "--record-from", "31", "--data-dir", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Frames 31, 34, ..., 58: every third from the first asked for.
    EXPECT_TRUE(fs::exists(frames / "frame_00031.png"));
    EXPECT_FALSE(fs::exists(frames / "frame_00030.png"));
    const Testing::AnimatedPicture picture = Testing::ReadAnimatedPng(ReadAll(frames / "play.png"));
    ASSERT_TRUE(picture.problem.empty()) << picture.problem;
    // From 31 to 58 in steps of 3 is 27 / 3 + 1 = 10 frames. The check must stop the test, as
    // front() below needs at least one delay.
    ASSERT_EQ(picture.frames.size(), 10u);
    // In an animated PNG a play count of 0 means it loops without end.
    EXPECT_EQ(picture.plays, 0u);
    EXPECT_DOUBLE_EQ(picture.delays.front(), 0.05);
    Testing::Picture first;
    // An animated PNG is still a valid PNG, so the ordinary decoder can read it as a still
    // picture.
    ASSERT_TRUE(Testing::Decode(frames / "play.png", first));
    EXPECT_EQ(first.width, 180);
    EXPECT_EQ(first.height, 320);
}

TEST(SoundAndMotionTest, AMissingClipIsOneErrorNamingItAndTheGameGoesOn) {
    Testing::TempFolder data, assets;
    // Works on a copy, so that removing and overwriting clips leaves the real assets untouched.
    fs::copy(QUARRO_TEST_ASSETS, assets.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(assets / "audio" / "music_meadow.wav");
    // Opening the stream truncates the clip: this one exists but is no sound, while the music clip
    // is missing altogether.
    std::ofstream(assets / "audio" / "kill.wav") << "not a sound";
    const auto log = data / "log.txt";
    const auto result = RunQuarro({"--headless", "--autoplay", "--runs", "2", "--assets", assets.Path().string(),
                                   "--data-dir", data.Path().string(), "--log-file", log.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string text = ReadAll(log);
    EXPECT_EQ(Occurrences(text, "[Runs] run "), 2u) << "both runs were played to their end";
    EXPECT_EQ(Occurrences(text, "[Audio] Cannot load the clip 'music_meadow'"), 1u) << text;
    EXPECT_EQ(Occurrences(text, "[Audio] Cannot load the clip 'kill'"), 1u) << text;
    // Two in total means that the two errors above are the only audio lines, with no repeat in the
    // second run.
    EXPECT_EQ(Occurrences(text, "[Audio]"), 2u);
}

TEST(SoundAndMotionTest, ACorruptSoundSwitchReadsAsOnWithOneErrorAndIsRepaired) {
    Testing::TempFolder data;
    std::ofstream(data / "prefs.json")
        << "{\n  \"version\": 1,\n  \"entries\": {\n    \"SoundEnabled\": {\"string\": \"loud\"}\n  }\n}\n";
    for (int launch = 0; launch < 2; ++launch) {
        // A log per launch keeps the counts apart: the first must hold the error once, the second
        // not at all, because the first launch has already repaired the shared preferences.
        const auto log = data / ("log" + std::to_string(launch) + ".txt");
        const auto result = RunQuarro({"--headless", "--autoplay", "--frames", "60", "--data-dir", data.Path().string(),
                                       "--log-file", log.string()});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(Occurrences(ReadAll(log), "\"SoundEnabled\" holds neither on nor off"), launch == 0 ? 1u : 0u)
            << "launch " << launch;
    }
    // The string "loud" has been replaced by the integer 1, which stands for on.
    EXPECT_NE(ReadAll(data / "prefs.json").find("\"SoundEnabled\": {\"int\": 1}"), std::string::npos);
}

TEST(SoundAndMotionTest, BadRecordingOptionsAreAClearErrorWithExitCode2) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--record-frames"}, "--record-frames needs a folder"},
        {{"--record-from", "0"}, "--record-from needs a whole number >= 1"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = RunQuarro(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[0];
        EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
    }
}

}  // namespace
