// Kills the player with SIGKILL at random moments, many of them inside a save, and checks after every
// kill what a player must be able to count on: the save file is absent (before the first save) or whole,
// its history never shrinks, the preferences and every analytics line parse, and no temporary file piles
// up. Bounded: a few hundred launches of well under a second each.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace {

using Engine::Testing::TempFolder;
using nlohmann::json;

constexpr int kCycles = 200;

pid_t Launch(const std::filesystem::path& data) {
    std::vector<std::string> arguments = {QUARRO_TEST_BINARY, "--headless", "--autoplay", "--runs", "100000",
                                          "--data-dir", data.string(), "--log-file", "/dev/null"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : -1;
}

// The runs recorded in a save file (every level's history); -1 when the file does not hold a record.
long RunsIn(const std::string& text) {
    const json record = json::parse(text, nullptr, false);
    if (!record.is_object() || !record.contains("m_levels") || !record["m_levels"].is_array()) return -1;
    long runs = 0;
    for (const json& level : record["m_levels"]) {
        if (!level.is_object() || !level.contains("m_runs") || !level["m_runs"].is_array()) return -1;
        runs += static_cast<long>(level["m_runs"].size());
    }
    return runs;
}

// A record with a long history, so that each save takes long enough for many kills to land inside it.
std::string LargeRecord(int runs) {
    json level = {{"m_name", "Level_1"}, {"m_nbRuns", runs}, {"m_totalDuration", 7.0f * runs},
                  {"m_averageDuration", 7.0f}, {"m_nbUnplayed", 0}, {"m_nbWon", 0}, {"m_nbLost", runs},
                  {"m_nbCancel", 0}, {"m_nbSkip", 0}, {"m_runs", json::array()}, {"m_currentRunIndex", runs - 1}};
    for (int i = 0; i < runs; ++i) level["m_runs"].push_back({{"status", 2}, {"duration", 7.0}});
    return json{{"m_firstTime", true}, {"m_coins", 0}, {"m_levels", json::array({level})},
                {"m_realLevelIndex", 0}, {"m_fakeLevelIndex", 1}, {"m_roundIndex", runs + 1}}
        .dump();
}

TEST(KillLoopTest, NothingIsLostOrTornWhenThePlayerIsKilledAtAnyMoment) {
    TempFolder data;
    const std::filesystem::path save = data / "QuarroSave.save";
    TempFolder::Write(save, LargeRecord(4000));
    long history = RunsIn(TempFolder::Read(save));
    ASSERT_EQ(history, 4000);

    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delayMs(5, 700);
    int grew = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const pid_t pid = Launch(data.Path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        // The save: whole, and its history never shorter than before.
        ASSERT_TRUE(std::filesystem::exists(save)) << "the save file went missing";
        const long runs = RunsIn(TempFolder::Read(save));
        ASSERT_GE(runs, history) << "the save file is torn or its history shrank";
        grew += runs > history;
        history = runs;
        EXPECT_FALSE(std::filesystem::exists(data / "QuarroSave.save.bad")) << "the save was refused at a launch";

        // Preferences: absent or a whole document.
        if (std::filesystem::exists(data / "prefs.json")) {
            EXPECT_FALSE(json::parse(TempFolder::Read(data / "prefs.json"), nullptr, false).is_discarded());
        }
        // Analytics: every finished line parses (a last line cut by this kill is cut aside at the next open).
        std::istringstream lines(TempFolder::Read(data / "analytics.jsonl"));
        int lineNumber = 0;
        for (std::string line; std::getline(lines, line);) {
            ++lineNumber;
            if (lines.eof()) break;  // no line break after it: the line this kill may have cut
            ASSERT_FALSE(json::parse(line, nullptr, false).is_discarded()) << "analytics.jsonl line " << lineNumber;
        }
        // Temporary files: at most the one of the launch just killed (the next launch removes it).
        int temporaries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp") && name.find("." + std::to_string(pid) + ".tmp") == std::string::npos) {
                ++temporaries;
            }
        }
        ASSERT_EQ(temporaries, 0) << "temporary files of earlier launches pile up";
    }
    EXPECT_GT(grew, kCycles / 4) << "too few kills came after a save to test anything";

    // A last launch that ends by itself plays on from the record and leaves nothing temporary behind.
    const pid_t pid = Launch(data.Path());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    EXPECT_GE(RunsIn(TempFolder::Read(save)), history);
    const json prefs = json::parse(TempFolder::Read(data / "prefs.json"), nullptr, false);
    EXPECT_TRUE(prefs.contains("entries") && prefs["entries"].contains("AppVersion"))
        << "the preferences set during a killed launch were kept";
}

}  // namespace
