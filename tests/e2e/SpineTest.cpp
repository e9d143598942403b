/*
 * Checks the start of the game against its save file, first with an empty data folder and then
 * with a damaged save in it. Neither launch uses the bot or an input script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Testing::RunQuarro;
using Testing::TempFolder;

TEST(SpineTest, AFreshStartPlaysTheFirstLevelAndSavesNothingBeforeARunEnds) {
    TempFolder data;
    const auto result = RunQuarro({"--headless", "--frames", "120", "--data-dir", data.Path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(std::filesystem::exists(data / "QuarroSave.save")) << result.output;
    // Compares raw text, so the order of the keys and the lack of spaces in the log line matter.
    EXPECT_NE(TempFolder::Read(data / "analytics.jsonl").find(R"("status":"start","progression":["Level_0001"])"),
              std::string::npos)
        << "the first level was loaded and its progression started";
}

TEST(SpineTest, ATruncatedSaveIsReportedKeptAsideAndTheGameStillRuns) {
    TempFolder data;
    // Cut off inside a string, so it cannot be parsed as JSON.
    const std::string truncated = R"({"m_firstTime":false,"m_coins":0,"m_levels":[{"m_name":"Lev)";
    TempFolder::Write(data / "QuarroSave.save", truncated);
    const auto result = RunQuarro({"--headless", "--frames", "120", "--data-dir", data.Path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[Save] Error, fail to load file at " + (data / "QuarroSave.save").string()),
              std::string::npos)
        << result.output;
    // The damaged bytes must survive unchanged under the new name.
    EXPECT_EQ(TempFolder::Read(data / "QuarroSave.save.bad"), truncated);
    EXPECT_FALSE(std::filesystem::exists(data / "QuarroSave.save")) << "the default record is not saved yet";
}

}  // namespace
