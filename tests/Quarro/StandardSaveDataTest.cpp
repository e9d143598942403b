/*
 * Tests the saved record of the player's progress: how run outcomes move its counters, how it
 * prints, and how it is written to and read from a file. NewLevel selects or adds a level's record
 * and appends an unplayed run, and UpdateCurrentLevel then gives that run its outcome, so the two
 * are called in that order. The file tests write and load through separate objects, and spoil a
 * sound JSON text one member at a time to see what loading refuses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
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
        // Some tests provoke errors on purpose, so they are kept off the console; the capture
        // still collects them. The setting is global, hence the reset in TearDown.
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
        // The values expected after one update, both numbers having started at 1.
        int fake, round;
        int unplayed, won, lost, cancel, skip;
    };
    // A win moves level and round on, a loss the round alone, a cancelled or unplayed run neither.
    // A skip always moves the round, and its sign gives the direction: zero or more goes forward,
    // a negative one back, held at 1 here.
    const std::vector<Case> cases = {
        {Status::WON, 12.5f, 2, 2, 0, 1, 0, 0, 0},     {Status::LOST, 4.0f, 1, 2, 0, 0, 1, 0, 0},
        {Status::SKIP, -1.0f, 1, 2, 0, 0, 0, 0, 1},    {Status::SKIP, 1.0f, 2, 2, 0, 0, 0, 0, 1},
        {Status::SKIP, 0.0f, 2, 2, 0, 0, 0, 0, 1},     {Status::CANCELED, 3.0f, 1, 1, 0, 0, 0, 1, 0},
        {Status::UNPLAYED, 2.0f, 1, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        SCOPED_TRACE(c.duration);
        // Each row starts from a fresh record, so no counter carries over.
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
        // With a single run the average equals the total.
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

    // A reference into the record, so the figures read further down are live. The NewLevel call
    // after it reuses "A"; adding a new id there could move the records in memory.
    const StandardSaveData::Level& a = record.Levels().at(0);
    // The lost run and the one appended on meeting "A" again, which stays unplayed because no
    // update followed it.
    EXPECT_EQ(a.NbRuns(), 2);
    EXPECT_EQ(a.m_currentRunIndex, 1);
    EXPECT_EQ(a.NbUnplayed(), 1);
    EXPECT_EQ(a.m_runs.at(1).status, Status::UNPLAYED);
    record.NewLevel("A");
    record.UpdateCurrentLevel(Status::WON, 20.0f);
    // 10 for the loss, 0 for the unplayed run and 20 for the win make 30, and 30 over three runs
    // is 10.
    EXPECT_EQ(a.TotalDuration(), 30.0f);
    EXPECT_EQ(a.AverageDuration(), 10.0f) << "the average counts unplayed runs too";
}

TEST_F(StandardSaveDataTest, ABackwardSkipAtLevelOneStaysAtOneButStillCountsARoundAndASkip) {
    record.NewLevel("A");
    // One step back from 1 would give 0, below the lowest level number.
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
    // Appends a second run that is never updated, so the printed counts for this level add up to 1
    // while NbRuns is 2: the skip is not listed.
    record.NewLevel("Level_02");
    // The fake level went from 1 to 2 by the win and to 3 by the skip. Level_02's average is still
    // 1 and not 0.5, because appending a run leaves the average as the last update set it.
    EXPECT_EQ(record.ToText(),
              "CurrentLevelIndex = 1\nFakeLevelIndex = 3\nCoins = 0\n"
              "0 Level_01) NbRuns = 1 (Unplayed=0|Won=1|Fail=0|Cancel=0), AverageDuration = 12.5\n"
              "1 Level_02) NbRuns = 2 (Unplayed=1|Won=0|Fail=0|Cancel=0), AverageDuration = 1");
}

TEST_F(StandardSaveDataTest, TheSaveFileIsOneLineOfTheFieldsInOrderAndReadsBackTheSame) {
    Testing::TempFolder folder;
    const std::string path = (folder / "QuarroSave.save").string();
    auto saved = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
    saved->CreateDefault();
    saved->NewLevel("Level_01");
    saved->UpdateCurrentLevel(Status::WON, 12.5f);
    saved->UpdateFirstTime(false);
    saved->Save();
    // The exact text fixes the member names, their order and the absence of whitespace. The status
    // is stored as a number, 1 for a won run.
    EXPECT_EQ(Testing::TempFolder::Read(path),
              "{\"m_firstTime\":false,\"m_coins\":0,\"m_levels\":[{\"m_name\":\"Level_01\",\"m_nbRuns\":1,"
              "\"m_totalDuration\":12.5,\"m_averageDuration\":12.5,\"m_nbUnplayed\":0,\"m_nbWon\":1,\"m_nbLost\":0,"
              "\"m_nbCancel\":0,\"m_nbSkip\":0,\"m_runs\":[{\"status\":1,\"duration\":12.5}],\"m_currentRunIndex\":0}],"
              "\"m_realLevelIndex\":0,\"m_fakeLevelIndex\":2,\"m_roundIndex\":2}");

    // A second object on the same path, so what it holds can only have come from the file.
    auto loaded = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->ToText(), saved->ToText());
    // ToText leaves out the first-time flag and the single runs, so these are compared on their
    // own.
    EXPECT_FALSE(loaded->FirstTime());
    EXPECT_EQ(loaded->Levels().at(0).m_runs.at(0).status, Status::WON);
}

TEST_F(StandardSaveDataTest, UpdatingWithoutALevelRecordIsAnErrorThatChangesNothing) {
    // No NewLevel came before, so there is no current run to update. Otherwise this win would have
    // moved both numbers to 2.
    record.UpdateCurrentLevel(Status::WON, 1.0f);
    EXPECT_EQ(record.FakeLevelIndex(), 1);
    EXPECT_EQ(record.RoundLevelIndex(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

// One level with one run won; each case below spoils one member of it.
const std::string kSoundRecord =
    "{\"m_firstTime\":false,\"m_coins\":0,\"m_levels\":[{\"m_name\":\"Level_01\",\"m_nbRuns\":1,"
    "\"m_totalDuration\":12.5,\"m_averageDuration\":12.5,\"m_nbUnplayed\":0,\"m_nbWon\":1,\"m_nbLost\":0,"
    "\"m_nbCancel\":0,\"m_nbSkip\":0,\"m_runs\":[{\"status\":1,\"duration\":12.5}],\"m_currentRunIndex\":0}],"
    "\"m_realLevelIndex\":0,\"m_fakeLevelIndex\":2,\"m_roundIndex\":2}";

// Replaces the value of the first member of that name: With("m_coins", "-3") turns "m_coins":0
// into "m_coins":-3. The value is taken to end at the next comma or closing brace, so the member
// must exist and hold a plain value, not a list or an object.
std::string With(const std::string& member, const std::string& value) {
    const std::string key = "\"" + member + "\":";
    std::string text = kSoundRecord;
    const std::size_t at = text.find(key) + key.size();
    const std::size_t end = text.find_first_of(",}", at);
    return text.replace(at, end - at, value);
}

TEST_F(StandardSaveDataTest, AFileWithAValueOutOfItsRangeOrMeaningIsSetAsideWithTheReasonNamingTheMember) {
    struct Case {
        std::string contents;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {With("m_coins", "1e400"), "number overflow parsing '1e400'"},
        {With("m_totalDuration", "1e39"), "m_levels[0].m_totalDuration: 1e+39 is out of the float range"},
        {With("m_fakeLevelIndex", "2147483648"), "m_fakeLevelIndex: 2147483648 is out of the int range"},
        {With("m_fakeLevelIndex", "1000000000005"), "m_fakeLevelIndex: 1000000000005 is out of the int range"},
        {With("m_fakeLevelIndex", "-2147483648"), "m_fakeLevelIndex: -2147483648 is below 1"},
        {With("m_roundIndex", "0"), "m_roundIndex: 0 is below 1"},
        {With("m_coins", "-3"), "m_coins: -3 is below 0"},
        {With("m_nbWon", "-1"), "m_levels[0].m_nbWon: -1 is below 0"},
        {With("status", "99"),
         "m_levels[0].m_runs[0].status: 99 is not a value of Quarro::StandardSaveData::ERunStatus"},
        {With("m_currentRunIndex", "2147483647"), "m_levels[0].m_currentRunIndex: 2147483647 is not -1 or the index"},
        {With("m_realLevelIndex", "-1"), "m_realLevelIndex: -1 is below 0"},
        {"{\"m_coins\":\n 1,,}", "QuarroSave.save:2:4: malformed JSON"},
    };
    Testing::TempFolder folder;
    const std::string path = (folder / "QuarroSave.save").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        log.Clear();
        Testing::TempFolder::Write(path, c.contents);
        auto loaded = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
        // Defaults are set before loading, so a failed load that had already copied some members
        // would show up in the check below.
        loaded->CreateDefault();
        EXPECT_FALSE(loaded->Load());
        EXPECT_EQ(loaded->FakeLevelIndex(), 1) << "the record keeps its defaults";
        // An assertion, because the next lines index the first two entries.
        ASSERT_GE(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].message, "[Save] Error, fail to load file at " + path);
        EXPECT_EQ(log.Entries()[1].type, Engine::LogType::Error);
        // A substring check, so the message may hold more than the reason, such as the file's
        // path.
        EXPECT_NE(log.Entries()[1].message.find(c.reason), std::string::npos) << log.Entries()[1].message;
        EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
    }
}

TEST_F(StandardSaveDataTest, CountersAtTheLargestIntStayThereAndTheRecordStillLoadsAfterItsNextSave) {
    Testing::TempFolder folder;
    const std::string path = (folder / "QuarroSave.save").string();
    std::string contents = With("m_fakeLevelIndex", "2147483647");
    // With starts from the sound record each time, so the further members are replaced here in the
    // text already changed.
    for (const char* member : {"m_roundIndex", "m_nbWon", "m_nbRuns"}) {
        const std::string key = "\"" + std::string(member) + "\":";
        const std::size_t at = contents.find(key) + key.size();
        contents.replace(at, contents.find_first_of(",}", at) - at, "2147483647");
    }
    Testing::TempFolder::Write(path, contents);
    auto stored = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
    ASSERT_TRUE(stored->Load());

    // Each pass would take the counters one past the largest int. The first total is about 3.0e38,
    // which fits a float; the second would be 6.0e38, above the limit of about 3.4e38.
    for (int run = 0; run < 2; ++run) {  // the total duration passes the float range too
        stored->NewLevel("Level_01");
        stored->UpdateCurrentLevel(Status::WON, 3.0e38f);
    }
    EXPECT_EQ(stored->FakeLevelIndex(), INT_MAX);
    EXPECT_EQ(stored->RoundLevelIndex(), INT_MAX);
    EXPECT_EQ(stored->Levels().at(0).NbWon(), INT_MAX);
    // NewLevel counts its run as unplayed and the update takes it out again, so this is back at 0
    // after both passes.
    EXPECT_EQ(stored->Levels().at(0).NbUnplayed(), 0);
    stored->Save();

    auto again = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path));
    // Loading again proves that the capped values are written as numbers the range checks accept.
    // An infinite total has no JSON number to stand for it.
    ASSERT_TRUE(again->Load()) << Testing::TempFolder::Read(path);
    EXPECT_EQ(again->ToText(), stored->ToText());
    EXPECT_EQ(again->Levels().at(0).TotalDuration(), 3.4028235e38f) << "the total stops at the largest float";
}

}  // namespace
