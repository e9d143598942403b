/*
 * Launches the game headless with the bot or an input script, then checks what it leaves in its
 * data folder: the JSON save and the analytics log, which holds one JSON event per line. The
 * helpers turn those files into Json values or raw text, and the tests compare the two records
 * with each other, across launches that share a folder, and between a recorded run and its replay.
 * A launch must have exited before its files are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;
using Testing::RunQuarro;

// A file that cannot be opened gives an empty string, so callers check the exit code first;
// otherwise two absent files would compare as equal.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A missing log gives no events. A line that is not valid JSON makes parse throw, which fails the
// test.
std::vector<Json> AnalyticsLines(const std::filesystem::path& folder) {
    std::vector<Json> events;
    std::ifstream file(folder / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) events.push_back(Json::parse(line));
    }
    return events;
}

// Sums over levels: two levels holding 2 and 1 runs give 3. The save is const, so operator[]
// cannot add a missing key; "m_levels" and each "m_runs" must exist.
int RunsRecorded(const Json& save) {
    int runs = 0;
    for (const Json& level : save["m_levels"]) runs += static_cast<int>(level["m_runs"].size());
    return runs;
}

TEST(LevelRunTest, EachAutoplayLaunchFinishesOneRunAndContinuesTheRecord) {
    // Declared outside the loop so that all launches share one folder; launch 3 must find the runs
    // of launches 1 and 2.
    Testing::TempFolder data;
    const std::string dir = data.Path().string();
    int previousFake = 0;
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        const auto result =
            RunQuarro({"--headless", "--autoplay", "--runs", "1", "--frames", "20000", "--data-dir", dir});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const Json save = Json::parse(ReadAll(data.Path() / "QuarroSave.save"));
        EXPECT_EQ(RunsRecorded(save), launch) << "one run per launch, the earlier ones kept";
        const int fake = save["m_fakeLevelIndex"].get<int>();
        EXPECT_GE(fake, previousFake);
        previousFake = fake;

        // The analytics log tells the same story: a start and an end per run, the duration as recorded.
        const std::vector<Json> events = AnalyticsLines(data.Path());
        int starts = 0, ends = 0;
        std::vector<double> durations;
        for (const Json& event : events) {
            if (event["kind"] == "progression") {
                // Any progression status other than "start" counts as an end.
                if (event["status"] == "start") ++starts;
                else ++ends;
            } else if (event["id"].get<std::string>().find(":Duration") != std::string::npos) {
                durations.push_back(event["value"].get<double>());
            }
        }
        EXPECT_EQ(starts, launch);
        EXPECT_EQ(ends, launch);
        // Must stop the test on a mismatch: durations.back() below is undefined on an empty
        // vector.
        ASSERT_EQ(durations.size(), static_cast<size_t>(launch));
        double lastRecorded = -1.0;
        for (const Json& level : save["m_levels"]) {
            // Ends up as the final run of the last level that has one, which is compared with the
            // newest logged duration.
            for (const Json& run : level["m_runs"]) lastRecorded = run["duration"].get<double>();
        }
        EXPECT_NEAR(durations.back(), lastRecorded, 1e-4);
    }
}

TEST(LevelRunTest, ReplayingARecordingFromAFreshFolderReproducesTheRun) {
    Testing::TempFolder first, second, scripts;
    const std::string recording = (scripts.Path() / "run.input").string();
    const auto recorded = RunQuarro({"--headless", "--autoplay", "--runs", "1", "--frames", "20000", "--data-dir",
                                     first.Path().string(), "--record-input", recording});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // No --autoplay here: the recorded input takes the bot's place.
    const auto replayed = RunQuarro({"--headless", "--runs", "1", "--frames", "20000", "--data-dir",
                                     second.Path().string(), "--input-script", recording});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(ReadAll(first.Path() / "QuarroSave.save"), ReadAll(second.Path() / "QuarroSave.save"));
    EXPECT_EQ(ReadAll(first.Path() / "analytics.jsonl"), ReadAll(second.Path() / "analytics.jsonl"));
}

TEST(LevelRunTest, AMalformedInputScriptIsAnErrorWithItsLineAndExitCode2) {
    Testing::TempFolder data;
    const auto script = data.Path() / "bad.input";
    std::ofstream(script) << "quarro-input 1 1080x1920\n10 0 down 540 960\n9 0 up 540 960\n";
    const auto result = RunQuarro(
        {"--headless", "--frames", "10", "--data-dir", data.Path().string(), "--input-script", script.string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("line 3"), std::string::npos) << result.output;
}

}  // namespace
