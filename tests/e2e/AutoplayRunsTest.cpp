#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

// One launch in which the bot plays eight runs from a fresh data folder: it must get through the screens
// from run to run, lose now and then, and win the walls and boss finishes; the save record, the analytics
// log and what the bot says it pressed must tell the same story.
namespace {

using Json = nlohmann::json;
using Testing::TempFolder;

constexpr int kRuns = 8;  // the default bot first loses on the eighth level
constexpr int kWon = 1;   // the record's run statuses
constexpr int kLost = 2;
constexpr int kBossTaps = 11;

std::vector<Json> JsonLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(Json::parse(line));
    }
    return lines;
}

// The ids of the levels whose scene ends with the given finish line, from the shipped level data.
std::set<std::string> LevelIdsEndingWith(const std::string& finish) {
    std::set<std::string> ids;
    const std::filesystem::path assets = QUARRO_TEST_ASSETS;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "data")) {
        const Json data = Json::parse(TempFolder::Read(entry.path()), nullptr, false);
        if (!data.is_object() || data.value("type", "") != "Quarro::LevelData") continue;
        const Json& fields = data["fields"];
        const std::string scene = fields["m_sceneReference"].value("sceneName", "");
        const std::string text = TempFolder::Read(assets / "scenes" / (scene + ".scene.json"));
        if (text.find(finish) != std::string::npos) ids.insert(fields.value("m_id", ""));
    }
    return ids;
}

class AutoplayRunsTest : public testing::Test {
protected:
    struct Launch {
        TempFolder data;
        Testing::ProcessResult result;
        Json save;
        std::vector<Json> progression;  // start, then complete or fail, per run, in order
    };

    static void SetUpTestSuite() {
        s_launch = std::make_unique<Launch>();
        s_launch->result = Testing::RunQuarro({"--headless", "--autoplay", "--runs", std::to_string(kRuns), "--frames",
                                               "60000", "--data-dir", s_launch->data.Path().string(), "--record-input",
                                               (s_launch->data / "launch.input").string()});
        s_launch->save = Json::parse(TempFolder::Read(s_launch->data / "QuarroSave.save"), nullptr, false);
        for (const Json& event : JsonLines(s_launch->data / "analytics.jsonl")) {
            if (event.value("kind", "") == "progression") s_launch->progression.push_back(event);
        }
    }
    static void TearDownTestSuite() { s_launch.reset(); }

    void SetUp() override {
        ASSERT_EQ(s_launch->result.exitCode, 0) << s_launch->result.output;
        ASSERT_TRUE(s_launch->save.is_object()) << "no save record\n" << s_launch->result.output;
    }

    // The outcome of each run in the order played ("complete" or "fail"), from the analytics log.
    static std::vector<std::string> Outcomes() {
        std::vector<std::string> outcomes;
        for (const Json& event : s_launch->progression) {
            if (event["status"] != "start") outcomes.push_back(event["status"]);
        }
        return outcomes;
    }
    static int Recorded(const char* counter) {
        int total = 0;
        for (const Json& level : s_launch->save["m_levels"]) total += level[counter].get<int>();
        return total;
    }
    static bool Won(const std::set<std::string>& ids) {
        for (const Json& level : s_launch->save["m_levels"]) {
            if (ids.count(level["m_name"].get<std::string>()) && level["m_nbWon"].get<int>() > 0) return true;
        }
        return false;
    }

    static inline std::unique_ptr<Launch> s_launch;
};

TEST_F(AutoplayRunsTest, TheRecordHoldsEveryFinishedRunAsTheAnalyticsLogTellsThem) {
    int runs = 0;
    for (const Json& level : s_launch->save["m_levels"]) {
        for (const Json& run : level["m_runs"]) {
            ++runs;
            EXPECT_TRUE(run["status"] == kWon || run["status"] == kLost) << level["m_name"] << ": " << run;
        }
    }
    EXPECT_EQ(runs, kRuns);

    // Each run opens and closes its progression before the next one opens.
    ASSERT_EQ(s_launch->progression.size(), static_cast<size_t>(2 * kRuns));
    for (size_t i = 0; i < s_launch->progression.size(); i += 2) {
        SCOPED_TRACE("run " + std::to_string(i / 2 + 1));
        EXPECT_EQ(s_launch->progression[i]["status"], "start");
        EXPECT_NE(s_launch->progression[i + 1]["status"], "start");
        EXPECT_EQ(s_launch->progression[i]["progression"], s_launch->progression[i + 1]["progression"]);
    }
    const std::vector<std::string> outcomes = Outcomes();
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), "complete"), Recorded("m_nbWon"));
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), "fail"), Recorded("m_nbLost"));
}

TEST_F(AutoplayRunsTest, TheBotLosesSometimesAndWinsTheWallsAndBossLevels) {
    EXPECT_GE(Recorded("m_nbLost"), 1);
    const std::set<std::string> walls = LevelIdsEndingWith("WallsLine");
    const std::set<std::string> boss = LevelIdsEndingWith("BossLine");
    ASSERT_FALSE(walls.empty()) << "no shipped level ends with a walls line";
    ASSERT_FALSE(boss.empty()) << "no shipped level ends with a boss line";
    EXPECT_TRUE(Won(walls)) << s_launch->save;
    EXPECT_TRUE(Won(boss)) << s_launch->save;

    // A loss replays the level shown; a win moves the shown level on.
    for (size_t i = 2; i < s_launch->progression.size(); i += 2) {
        const Json& before = s_launch->progression[i - 2]["progression"];
        const Json& now = s_launch->progression[i]["progression"];
        if (s_launch->progression[i - 1]["status"] == "fail") {
            EXPECT_EQ(now, before) << "run " << i / 2 + 1;
        } else {
            EXPECT_NE(now, before) << "run " << i / 2 + 1;
        }
    }
}

TEST_F(AutoplayRunsTest, EachRunEndedOnItsScreenWhichTheBotPressedToLeadOn) {
    // The log in order: the end of each run and its level, and what the bot's finger pressed in between.
    struct Run {
        std::string outcome;               // "complete" or "fail", as the analytics log names them
        std::string level;                 // its id
        std::vector<std::string> presses;  // end screens pressed after it ended
        int gaugeTaps = 0;                 // finish gauge taps before it ended
    };
    std::vector<Run> runs(1);
    std::istringstream log(s_launch->result.output);
    for (std::string line; std::getline(log, line);) {
        if (const size_t at = line.find("[Runs] run "); at != std::string::npos) {
            runs.back().outcome = line.find("ended: won") != std::string::npos ? "complete" : "fail";
            const size_t on = line.find(" on ", at);
            if (on != std::string::npos) runs.back().level = line.substr(on + 4, line.find(' ', on + 4) - on - 4);
            runs.emplace_back();
        } else if (line.find("[Autoplay] taps the finish gauge") != std::string::npos) {
            ++runs.back().gaugeTaps;
        } else if (runs.size() >= 2 && line.find("[Autoplay] taps the win screen") != std::string::npos) {
            runs[runs.size() - 2].presses.push_back("complete");
        } else if (runs.size() >= 2 && line.find("[Autoplay] taps the lose screen") != std::string::npos) {
            runs[runs.size() - 2].presses.push_back("fail");
        }
    }
    runs.pop_back();  // the launch stops as the last run ends
    const std::vector<std::string> outcomes = Outcomes();
    ASSERT_EQ(runs.size(), outcomes.size()) << s_launch->result.output;

    const std::set<std::string> boss = LevelIdsEndingWith("BossLine");
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1) + " on " + runs[i].level);
        EXPECT_EQ(runs[i].outcome, outcomes[i]);
        if (i + 1 < runs.size()) {
            EXPECT_EQ(runs[i].presses, std::vector<std::string>{outcomes[i]})
                << "one press of the run's own end screen";
        }
        // The boss falls to the eleventh tap of its gauge; no other run shows the gauge.
        const bool bossWon = boss.count(runs[i].level) && outcomes[i] == "complete";
        EXPECT_EQ(runs[i].gaugeTaps, bossWon ? kBossTaps : 0);
    }
}

TEST_F(AutoplayRunsTest, TheBotActsOnlyThroughTouchesSoItsRecordingReplaysItsRuns) {
    TempFolder replay;
    const auto result =
        Testing::RunQuarro({"--headless", "--runs", std::to_string(kRuns), "--frames", "60000", "--data-dir",
                            replay.Path().string(), "--input-script", (s_launch->data / "launch.input").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(TempFolder::Read(replay / "QuarroSave.save"), TempFolder::Read(s_launch->data / "QuarroSave.save"));
    EXPECT_EQ(TempFolder::Read(replay / "analytics.jsonl"), TempFolder::Read(s_launch->data / "analytics.jsonl"));
}

}  // namespace
