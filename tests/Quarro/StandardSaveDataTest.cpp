#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quarro/StandardSaveData.h"
#include "VantorTools/Core/Save/FileConfiguration.h"
#include "engine/Core/Log.h"
#include "support/TempFolder.h"

namespace {

using Quarro::StandardSaveData;
using Status = StandardSaveData::ERunStatus;

class StandardSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStandardErrorEnabled(false);
        record.CreateDefault();
    }
    void TearDown() override { Engine::Log::SetStandardErrorEnabled(true); }

    StandardSaveData record;
    Engine::LogCapture log;
};

TEST_F(StandardSaveDataTest, EachOutcomeMovesTheLevelNumberTheRoundAndTheCountersByTheTable) {
    struct Case {
        Status status;
        float duration;
        int fake, round;
        int unplayed, won, lost, cancel, skip;
    };
    const std::vector<Case> cases = {
        {Status::WON, 12.5f, 2, 2, 0, 1, 0, 0, 0},      {Status::LOST, 4.0f, 1, 2, 0, 0, 1, 0, 0},
        {Status::SKIP, -1.0f, 1, 2, 0, 0, 0, 0, 1},     {Status::SKIP, 1.0f, 2, 2, 0, 0, 0, 0, 1},
        {Status::SKIP, 0.0f, 2, 2, 0, 0, 0, 0, 1},      {Status::CANCELED, 3.0f, 1, 1, 0, 0, 0, 1, 0},
        {Status::UNPLAYED, 2.0f, 1, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        SCOPED_TRACE(c.duration);
        record.CreateDefault();
        record.NewLevel("L1");
        record.UpdateCurrentLevel(c.status, c.duration);

        EXPECT_EQ(record.FakeLevelIndex(), c.fake);
        EXPECT_EQ(record.RoundLevelIndex(), c.round);
        const StandardSaveData::Level& level = record.Levels().at(0);
        EXPECT_EQ(level.NbUnplayed(), c.unplayed);
        EXPECT_EQ(level.NbWon(), c.won);
        EXPECT_EQ(level.NbLost(), c.lost);
        EXPECT_EQ(level.NbCancel(), c.cancel);
        EXPECT_EQ(level.NbSkip(), c.skip);
        EXPECT_EQ(level.TotalDuration(), c.duration) << "a skip's direction is recorded as its duration";
        EXPECT_EQ(level.AverageDuration(), c.duration);
        EXPECT_EQ(level.m_runs.at(0).status, c.status);
        EXPECT_EQ(level.m_runs.at(0).duration, c.duration);
    }
}

TEST_F(StandardSaveDataTest, ALevelMetAgainReusesItsRecordAndOnlyAppendsARun) {
    record.NewLevel("A");
    record.UpdateCurrentLevel(Status::LOST, 10.0f);
    record.NewLevel("B");
    EXPECT_EQ(record.RealLevelIndex(), 1);
    record.NewLevel("A");
    EXPECT_EQ(record.RealLevelIndex(), 0);
    record.NewLevel("a");
    EXPECT_EQ(record.RealLevelIndex(), 2) << "ids compare exactly";

    const StandardSaveData::Level& a = record.Levels().at(0);
    EXPECT_EQ(a.NbRuns(), 2);
    EXPECT_EQ(a.m_currentRunIndex, 1);
    EXPECT_EQ(a.NbUnplayed(), 1);
    EXPECT_EQ(a.m_runs.at(1).status, Status::UNPLAYED);
    record.NewLevel("A");
    record.UpdateCurrentLevel(Status::WON, 20.0f);
    EXPECT_EQ(a.TotalDuration(), 30.0f);
    EXPECT_EQ(a.AverageDuration(), 10.0f) << "the average counts unplayed runs too";
}

TEST_F(StandardSaveDataTest, ABackwardSkipAtLevelOneStaysAtOneButStillCountsARoundAndASkip) {
    record.NewLevel("A");
    record.UpdateCurrentLevel(Status::SKIP, -1.0f);
    EXPECT_EQ(record.FakeLevelIndex(), 1);
    EXPECT_EQ(record.RoundLevelIndex(), 2);
    EXPECT_EQ(record.Levels().at(0).NbSkip(), 1);
}

TEST_F(StandardSaveDataTest, ToTextListsTheNumbersAndEveryLevelWithoutTheSkips) {
    EXPECT_EQ(record.ToText(), "CurrentLevelIndex = 0\nFakeLevelIndex = 1\nCoins = 0\n");
    record.NewLevel("Level_01");
    record.UpdateCurrentLevel(Status::WON, 12.5f);
    record.NewLevel("Level_02");
    record.UpdateCurrentLevel(Status::SKIP, 1.0f);
    record.NewLevel("Level_02");
    EXPECT_EQ(record.ToText(),
              "CurrentLevelIndex = 1\nFakeLevelIndex = 3\nCoins = 0\n"
              "0 Level_01) NbRuns = 1 (Unplayed=0|Won=1|Fail=0|Cancel=0), AverageDuration = 12.5\n"
              "1 Level_02) NbRuns = 2 (Unplayed=1|Won=0|Fail=0|Cancel=0), AverageDuration = 1");
}

TEST_F(StandardSaveDataTest, TheSaveFileIsOneLineOfTheFieldsInOrderAndReadsBackTheSame) {
    Engine::Testing::TempFolder folder;
    const std::string path = (folder / "QuarroSave.save").string();
    auto saved = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
    saved->CreateDefault();
    saved->NewLevel("Level_01");
    saved->UpdateCurrentLevel(Status::WON, 12.5f);
    saved->UpdateFirstTime(false);
    saved->Save();
    EXPECT_EQ(Engine::Testing::TempFolder::Read(path),
              "{\"m_firstTime\":false,\"m_coins\":0,\"m_levels\":[{\"m_name\":\"Level_01\",\"m_nbRuns\":1,"
              "\"m_totalDuration\":12.5,\"m_averageDuration\":12.5,\"m_nbUnplayed\":0,\"m_nbWon\":1,\"m_nbLost\":0,"
              "\"m_nbCancel\":0,\"m_nbSkip\":0,\"m_runs\":[{\"status\":1,\"duration\":12.5}],\"m_currentRunIndex\":0}],"
              "\"m_realLevelIndex\":0,\"m_fakeLevelIndex\":2,\"m_roundIndex\":2}");

    auto loaded = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->ToText(), saved->ToText());
    EXPECT_FALSE(loaded->FirstTime());
    EXPECT_EQ(loaded->Levels().at(0).m_runs.at(0).status, Status::WON);
}

TEST_F(StandardSaveDataTest, UpdatingWithoutALevelRecordIsAnErrorThatChangesNothing) {
    record.UpdateCurrentLevel(Status::WON, 1.0f);
    EXPECT_EQ(record.FakeLevelIndex(), 1);
    EXPECT_EQ(record.RoundLevelIndex(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

}  // namespace
