// Kills the player with SIGKILL at random moments, many of them inside a save, and checks after every
// kill what a player must be able to count on: the save file is absent (before the first save) or whole,
// its history never shrinks, the preferences and every analytics line parse, and no temporary file piles
// up. The kills are timed from how long a launch takes to its first save on this machine, measured again
// every few cycles, so that a loaded machine still has a good share of them land after (and inside) a save.
// Bounded: a few hundred launches, each killed within about twice that time.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

using nlohmann::json;
using Testing::TempFolder;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr int kCycles = 200;
constexpr int kMeasureEvery = 10;                // cycles between two measures of the time to the first save
constexpr Milliseconds kFirstSaveBound{60'000};  // a launch that has not saved by then is a failure

pid_t Launch(const std::filesystem::path& data) {
    std::vector<std::string> arguments = {QUARRO_TEST_BINARY, "--headless",  "--autoplay", "--runs",   "100000",
                                          "--data-dir",       data.string(), "--log-file", "/dev/null"};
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
    json level = {{"m_name", "Level_1"},
                  {"m_nbRuns", runs},
                  {"m_totalDuration", 7.0f * runs},
                  {"m_averageDuration", 7.0f},
                  {"m_nbUnplayed", 0},
                  {"m_nbWon", 0},
                  {"m_nbLost", runs},
                  {"m_nbCancel", 0},
                  {"m_nbSkip", 0},
                  {"m_runs", json::array()},
                  {"m_currentRunIndex", runs - 1}};
    for (int i = 0; i < runs; ++i) level["m_runs"].push_back({{"status", 2}, {"duration", 7.0}});
    return json{{"m_firstTime", true},   {"m_coins", 0},          {"m_levels", json::array({level})},
                {"m_realLevelIndex", 0}, {"m_fakeLevelIndex", 1}, {"m_roundIndex", runs + 1}}
        .dump();
}

// What must hold after every kill, and the history seen so far.
class AfterKill {
public:
    explicit AfterKill(const TempFolder& data) : m_data(data), m_history(RunsIn(TempFolder::Read(SavePath()))) {}

    std::filesystem::path SavePath() const { return m_data / "QuarroSave.save"; }
    long History() const { return m_history; }

    // After the launch `pid` was killed; `grew` tells whether it had added to the history.
    void Check(pid_t pid, bool& grew) {
        // The save: whole, and its history never shorter than before.
        ASSERT_TRUE(std::filesystem::exists(SavePath())) << "the save file went missing";
        const long runs = RunsIn(TempFolder::Read(SavePath()));
        ASSERT_GE(runs, m_history) << "the save file is torn or its history shrank";
        grew = runs > m_history;
        m_history = runs;
        EXPECT_FALSE(std::filesystem::exists(m_data / "QuarroSave.save.bad")) << "the save was refused at a launch";

        // Preferences: absent or a whole document.
        if (std::filesystem::exists(m_data / "prefs.json")) {
            EXPECT_FALSE(json::parse(TempFolder::Read(m_data / "prefs.json"), nullptr, false).is_discarded());
        }
        // Analytics: every finished line parses (a last line cut by this kill is cut aside at the next open).
        std::istringstream lines(TempFolder::Read(m_data / "analytics.jsonl"));
        int lineNumber = 0;
        for (std::string line; std::getline(lines, line);) {
            ++lineNumber;
            if (lines.eof()) break;  // no line break after it: the line this kill may have cut
            ASSERT_FALSE(json::parse(line, nullptr, false).is_discarded()) << "analytics.jsonl line " << lineNumber;
        }
        // Temporary files: at most the one of the launch just killed (the next launch removes it).
        int temporaries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_data.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp") && name.find("." + std::to_string(pid) + ".tmp") == std::string::npos) {
                ++temporaries;
            }
        }
        ASSERT_EQ(temporaries, 0) << "temporary files of earlier launches pile up";
    }

private:
    const TempFolder& m_data;
    long m_history;
};

void Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
}

// Launches the player, waits until it replaces the save file, kills it: how long the first save took.
Milliseconds MeasureFirstSave(AfterKill& after) {
    std::error_code error;
    const auto before = std::filesystem::last_write_time(after.SavePath(), error);
    const Clock::time_point launched = Clock::now();
    const pid_t pid = Launch(after.SavePath().parent_path());
    EXPECT_GT(pid, 0);
    if (pid <= 0) return kFirstSaveBound;
    bool saved = false;
    while (!saved && Clock::now() - launched < kFirstSaveBound) {
        std::this_thread::sleep_for(Milliseconds(2));
        const auto written = std::filesystem::last_write_time(after.SavePath(), error);
        saved = !error && written != before;
    }
    const auto took = std::chrono::duration_cast<Milliseconds>(Clock::now() - launched);
    Kill(pid);
    bool grew = false;
    if (!::testing::Test::HasFatalFailure()) after.Check(pid, grew);
    EXPECT_TRUE(saved) << "a launch did not save within " << kFirstSaveBound.count() << " ms";
    return took;
}

TEST(KillLoopTest, NothingIsLostOrTornWhenThePlayerIsKilledAtAnyMoment) {
    TempFolder data;
    TempFolder::Write(data / "QuarroSave.save", LargeRecord(2000));
    AfterKill after(data);
    ASSERT_EQ(after.History(), 2000);

    // The time to the first save, the longest of the last three measures: on a loaded machine it varies from
    // launch to launch and the load changes while the loop runs.
    std::vector<Milliseconds> measures;
    auto measure = [&] {
        measures.push_back(MeasureFirstSave(after));
        return *std::max_element(measures.end() - std::min<std::ptrdiff_t>(3, std::ssize(measures)), measures.end());
    };
    Milliseconds firstSave{};
    for (int i = 0; i < 3 && !::testing::Test::HasFailure(); ++i) firstSave = measure();
    ASSERT_FALSE(::testing::Test::HasFailure());

    // Kills from a quarter to seven quarters of that time: about half after the first save, many inside it.
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> share(0.25, 1.75);
    int grew = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle) + ", first save after " + std::to_string(firstSave.count()) +
                     " ms");
        if (cycle > 0 && cycle % kMeasureEvery == 0) {
            firstSave = measure();
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        const pid_t pid = Launch(data.Path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(Milliseconds(static_cast<long>(share(random) * firstSave.count())));
        ASSERT_NO_FATAL_FAILURE(Kill(pid));
        bool saved = false;
        ASSERT_NO_FATAL_FAILURE(after.Check(pid, saved));
        grew += saved;
    }
    EXPECT_GE(grew, kCycles / 4) << "too few kills came after a save to test anything";
    std::printf("kill loop: %d of %d kills after a save; first save after %lld ms at the last measure\n", grew, kCycles,
                static_cast<long long>(firstSave.count()));

    // A last launch that ends by itself plays on from the record and leaves nothing temporary behind.
    const long history = after.History();
    const pid_t pid = Launch(data.Path());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::max(Milliseconds(1500), 2 * firstSave));
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    EXPECT_GE(RunsIn(TempFolder::Read(after.SavePath())), history);
    const json prefs = json::parse(TempFolder::Read(data / "prefs.json"), nullptr, false);
    EXPECT_TRUE(prefs.contains("entries") && prefs["entries"].contains("AppVersion"))
        << "the preferences set during a killed launch were kept";
}

}  // namespace
