/*
 * Drives the game manager through whole runs: each test loads a small main scene from JSON, ends
 * runs by raising the level's finish event, and compares the run record, the save file, the active
 * level and the analytics with what the run should leave behind. A save that a test wants to start
 * from has to be written before StartGame, because the record is opened there. The record and menu
 * helpers dereference singletons, so they too work only after StartGame, the menu ones only when
 * it was asked for menus.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/GameManager.h"
#include "Quarro/Inventory.h"
#include "Quarro/Level.h"
#include "Quarro/TemplateCourse.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/Core/Save/SerializationManager.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/AnalyticsService.h"
#include "support/DataFolderFixture.h"
#include "support/TempFolder.h"

namespace {

using Quarro::GameManager;
using Quarro::StandardSaveData;
using Status = StandardSaveData::ERunStatus;
using Testing::TempFolder;

// The main scene's managers over three template levels L1 L2 L3 that loop from L2.
class GameManagerTest : public Testing::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        KeepAnalyticsInMemory();
        // The scale is static and outlives a test, so it starts from a value the first pass does
        // not use; a later 1 or 2 must then have been set by the game.
        Quarro::Inventory::FakeIncreaseLevelScale = 5;
        std::filesystem::create_directories(assets / "data");
        std::filesystem::create_directories(assets / "prefabs");
        for (const std::string id : {"L1", "L2", "L3"}) {
            // L1 gives CourseL1.prefab.json. TemplateCourse is its only component, so counting
            // these components counts the loaded levels.
            std::ofstream(assets / "prefabs" / ("Course" + id + ".prefab.json"))
                << R"({"name": "Course)" + id + R"(", "components": [{"type": "Quarro::TemplateCourse"}]})";
            // Assets refer to each other by file name without the extensions: the data L1 points
            // at CourseL1, and the sequence below points at L1.
            std::ofstream(assets / "data" / (id + ".asset.json"))
                << R"({"type": "VantorTools::LevelManager::TemplateLevelData", "fields": {"m_id": ")" + id +
                       R"(", "m_levelRef": {"asset": "Course)" + id + R"("}}})";
        }
        // The reset index counts from 0, so 1 means L2. Level 4 has sequence index 3, past the
        // three entries, and lands on L2 again.
        std::ofstream(assets / "data" / "Sequence.asset.json")
            << R"({"type": "VantorTools::LevelManager::LevelSequenceByLoop", "fields":
                  {"m_levelsData": [{"asset": "L1"}, {"asset": "L2"}, {"asset": "L3"}], "m_resetIndex": 1}})";
        Engine::AssetDatabase::SetRoot(assets.Path().string());
    }

    // Builds the main scene, with the win and lose screens when asked, and runs the first frame.
    void StartGame(bool withMenus = false) {
        const Engine::SceneId scene = runtime->CreateScene("Main");
        runtime->SetActiveScene(scene);
        // Reference 2 is the id of the object that carries the level manager, whereas the menu
        // scene below refers to components by ids of their own.
        Engine::SceneFile::Load(Engine::Json::parse(R"({"objects": [
            {"id": 1, "name": "GameManager",
             "components": [{"type": "Quarro::GameManager", "fields": {"m_levelManager": {"ref": 2}}}]},
            {"id": 2, "name": "LevelManager", "components": [{"type": "VantorTools::LevelManager::LevelManager",
             "fields": {"m_levelSequence": {"asset": "Sequence"}}}]}]})"),
                                "Main.scene.json", scene);
        if (withMenus) {
            // Ids 12 and 15 are the menu components, 13 and 17 their buttons. Several references
            // name an id that appears further down, so they can be resolved only once all the
            // objects exist.
            Engine::SceneFile::Load(Engine::Json::parse(R"({"objects": [
                {"id": 10, "name": "Menus", "components": [{"type": "VantorTools::Menus::MenuManager",
                 "fields": {"menuList": {"winMenu": {"ref": 12}, "loseMenu": {"ref": 15}}}}]},
                {"id": 11, "name": "Win", "components": [{"type": "Menus::WinMenu", "id": 12,
                 "fields": {"m_nextButton": {"ref": 13}}}]},
                {"id": 14, "name": "Next", "components": [{"type": "Engine::Button", "id": 13}]},
                {"id": 16, "name": "Lose", "components": [{"type": "Menus::LoseMenu", "id": 15,
                 "fields": {"m_restartButton": {"ref": 17}}}]},
                {"id": 18, "name": "Restart", "components": [{"type": "Engine::Button", "id": 17}]}]})"),
                                    "Menus.scene.json", scene);
        }
        // The managers come up during this frame. The two checks after it are fatal because Record
        // and the tests dereference both pointers without looking.
        Steps(1);
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_NE(GameManager::RunRecord(), nullptr);
    }

    // Ends the run as a course would, through the event bus. The listeners run inside Invoke, so
    // the record can be checked on the next line without a frame in between.
    static void Finish(Status status, float duration) {
        VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>()->Invoke({status, duration});
    }
    // Refers to the live record, so each call shows the current counts rather than a snapshot.
    static const StandardSaveData& Record() { return *GameManager::RunRecord(); }
    // Without an active level this gives "none", so a comparison fails with a readable text
    // instead of a null dereference.
    static std::string ActiveId() {
        const auto* active = VantorTools::LevelManager::LevelManager::Instance()->ActiveLevelData();
        return active ? active->Id() : "none";
    }
    static Menus::WinMenu& WinScreen() { return *VantorTools::Menus::MenuManager::Instance()->menuList.winMenu; }
    static Menus::LoseMenu& LoseScreen() { return *VantorTools::Menus::MenuManager::Instance()->menuList.loseMenu; }
    std::string SavePath() const { return (data / "QuarroSave.save").string(); }
    void WriteSave(const std::string& text) const { TempFolder::Write(SavePath(), text); }
    // The save file once the writes on their way have landed; empty when there is none.
    std::string SavedText() const {
        // Saves are written in the background; reading without this wait could find no file or the
        // one before.
        VantorTools::Core::Save::SerializationManager::WaitForPendingWrites();
        return TempFolder::Read(SavePath());
    }

    // Turns the events into short lines and then clears them, so each call returns only what was
    // sent since the last one. A design event with the value 12.5 ends in " = 12.50", one without
    // a value has no suffix, and a progression event gives its status and first part, as in "start
    // Level_0001".
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        for (const Engine::AnalyticsEvent& event : analytics.Events()) {
            if (event.kind == Engine::AnalyticsEvent::Kind::Design) {
                char value[32] = "";
                if (event.value) std::snprintf(value, sizeof value, " = %.2f", static_cast<double>(*event.value));
                lines.push_back("design " + event.id + value);
            } else {
                lines.push_back(std::string(Engine::ToString(event.status)) + " " + event.progression.at(0));
            }
        }
        analytics.Clear();
        return lines;
    }

    // Kept apart from the data folder that holds the save; the fixture is built anew for each
    // test, and this folder with it.
    TempFolder assets;
};

TEST_F(GameManagerTest, TheFirstLaunchPlaysTheFirstLevelAndWritesNothingUntilARunEnds) {
    StartGame();
    EXPECT_EQ(GameManager::Instance()->FakeLevelIndex(), 1);
    EXPECT_EQ(GameManager::Instance()->FormatedRound(), "Round_0001");
    EXPECT_EQ(ActiveId(), "L1");
    ASSERT_EQ(Record().Levels().size(), 1u);
    EXPECT_EQ(Record().Levels()[0].Name(), "L1");
    // Loading a level already opens a run in its record, marked UNPLAYED until the finish event
    // settles it.
    ASSERT_EQ(Record().Levels()[0].m_runs.size(), 1u);
    EXPECT_EQ(Record().Levels()[0].m_runs[0].status, Status::UNPLAYED);
    EXPECT_EQ(Quarro::Inventory::FakeIncreaseLevelScale, 1) << "the first pass shows levels unscaled";
    EXPECT_EQ(Sent(), (std::vector<std::string>{"start Level_0001"}));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    // StartGame was called without menus, so this one error is expected, and the game has to run
    // on past it.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << "a missing menu manager is one error, not a crash";
    EXPECT_TRUE(log.Contains("[GameManager] No menu manager"));
    // The manager moves its object out of the scene it was loaded into, so that it does not go
    // away with that scene.
    EXPECT_EQ(GameManager::Instance()->Owner().Scene(), runtime->PersistentScene());
}

TEST_F(GameManagerTest, AWinIsRecordedSavedReportedAndTheNextButtonLoadsTheNextLevel) {
    // The two counters are independent: level 3 is sequence index 2, hence L3, while the round
    // counts runs and is already at 7. Fields left out of the save take their defaults.
    WriteSave(R"({"m_fakeLevelIndex":3,"m_roundIndex":7})");
    StartGame(true);
    EXPECT_EQ(ActiveId(), "L3");
    EXPECT_EQ(GameManager::Instance()->FormatedRound(), "Round_0007");
    // Drops the start event, so that the next Sent lists only what the win reports.
    analytics.Clear();

    Finish(Status::WON, 12.5f);
    EXPECT_EQ(Record().FakeLevelIndex(), 4);
    EXPECT_EQ(Record().RoundLevelIndex(), 8);
    // Records are added as levels are played. The save held none, so L3 comes first here although
    // it is third in the sequence.
    const StandardSaveData::Level& level = Record().Levels().at(0);
    EXPECT_EQ(level.NbWon(), 1);
    // The win settles the run opened at load instead of adding a second one.
    EXPECT_EQ(level.NbUnplayed(), 0);
    EXPECT_NE(SavedText().find("\"m_fakeLevelIndex\":4"), std::string::npos);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"complete Level_0003", "design Time:Level_0003 = 0.00",
                                                "design Level_0003:Duration = 12.50"}));

    WinScreen().NextButton()->OnClick().Invoke();
    EXPECT_EQ(ActiveId(), "L2") << "sequence index 3 is the first level of the first loop";
    // Level 4 is in the second pass through the sequence, so levels are now shown at twice their
    // value.
    EXPECT_EQ(Quarro::Inventory::FakeIncreaseLevelScale, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"start Level_0004"}));
    // The removal of the won course needs a frame to take effect; counted earlier, both courses
    // might still be found.
    Steps(1);
    EXPECT_EQ(runtime->FindObjectsOfType<Quarro::TemplateCourse>().size(), 1u) << "the won level was unloaded";
}

TEST_F(GameManagerTest, ALossKeepsTheLevelAndTheRestartButtonPlaysItAgain) {
    StartGame(true);
    Finish(Status::LOST, 3.0f);
    EXPECT_EQ(Record().FakeLevelIndex(), 1);
    // Each finished run moves the round on, lost ones too; only a win moves the level.
    EXPECT_EQ(Record().RoundLevelIndex(), 2);
    EXPECT_NE(SavedText(), "");
    // Entry 0 is the start event, which was not cleared after StartGame.
    EXPECT_EQ(Sent().at(1), "fail Level_0001");

    LoseScreen().RestartButton()->OnClick().Invoke();
    EXPECT_EQ(ActiveId(), "L1");
    ASSERT_EQ(Record().Levels().size(), 1u) << "the level's record is reused";
    // The lost run plus the one that the restart has just opened.
    EXPECT_EQ(Record().Levels()[0].NbRuns(), 2);
    EXPECT_EQ(Record().Levels()[0].NbLost(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(GameManagerTest, TheDebugCommandsSkipInMemoryAndResetSaves) {
    StartGame();
    GameManager& manager = *GameManager::Instance();
    manager.Next_Level();
    EXPECT_EQ(Record().FakeLevelIndex(), 2);
    EXPECT_EQ(ActiveId(), "L2");
    manager.Previous_Level();
    // Already at level 1, this call still counts as a skip and a round: the level goes 1, 2, 1, 1
    // while the round goes 1, 2, 3, 4.
    manager.Previous_Level();
    EXPECT_EQ(Record().FakeLevelIndex(), 1) << "never below level 1";
    EXPECT_EQ(Record().RoundLevelIndex(), 4);
    EXPECT_EQ(Record().Levels().at(0).NbSkip(), 2);
    EXPECT_EQ(Record().Levels().at(1).NbSkip(), 1);
    EXPECT_EQ(Record().Levels().at(0).TotalDuration(), 0.0f) << "a forward skip (1) and a backward one (-1)";
    EXPECT_EQ(Record().Levels().at(1).TotalDuration(), -1.0f);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "skips are not saved";

    manager.Reset_Game();
    // The whole text is compared, so field names and their order are part of the check. The level
    // list is empty here though the record in memory holds L1 again: the reset is saved before the
    // new run is added.
    EXPECT_EQ(
        SavedText(),
        R"({"m_firstTime":true,"m_coins":0,"m_levels":[],"m_realLevelIndex":0,"m_fakeLevelIndex":1,"m_roundIndex":1})");
    EXPECT_EQ(ActiveId(), "L1");
    EXPECT_EQ(Record().Levels().size(), 1u);

    // The commands are looked up by name through reflection, so renaming a method or dropping its
    // Command attribute breaks them without a build error.
    const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().Find("Quarro::GameManager");
    ASSERT_NE(info, nullptr);
    for (const char* command : {"Reset_Game", "Previous_Level", "Next_Level"}) {
        const Engine::MethodInfo* method = info->FindMethod(command);
        ASSERT_NE(method, nullptr) << command;
        ASSERT_NE(method->Find("Command"), nullptr) << command;
        EXPECT_EQ(method->Find("Command")->value["description"], "") << command;
    }
}

TEST_F(GameManagerTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsFromTheDefaults) {
    // The text stops inside a key, so it cannot be parsed at all.
    WriteSave(R"({"m_firstTime":true,"m_co)");
    StartGame();
    EXPECT_TRUE(log.Contains("[Save] Error, fail to load file at " + SavePath()));
    // The copy must match the broken file to the last character, so that nothing the player had is
    // lost.
    EXPECT_EQ(TempFolder::Read(SavePath() + ".bad"), R"({"m_firstTime":true,"m_co)");
    EXPECT_EQ(Record().FakeLevelIndex(), 1);
    EXPECT_EQ(ActiveId(), "L1");

    Finish(Status::WON, 1.0f);
    EXPECT_TRUE(std::filesystem::exists(SavePath() + ".bad")) << "the next save leaves the old copy alone";
}

TEST_F(GameManagerTest, ARunsSaveOutlivesTheRuntimeAndTheNextRuntimeOpensTheRecordAfresh) {
    StartGame();
    Finish(Status::WON, 2.0f);
    runtime.reset();  // straight after the run: the write may still be on its way
    // Reads the file directly, without the wait in SavedText: closing the runtime must itself have
    // let the write finish.
    EXPECT_NE(TempFolder::Read(SavePath()).find("\"m_fakeLevelIndex\":2"), std::string::npos);

    runtime = std::make_unique<Engine::Runtime>();
    // The record is static, so it has to be dropped with the old runtime; none exists until a game
    // manager opens it again.
    EXPECT_EQ(GameManager::RunRecord(), nullptr);
}

TEST_F(GameManagerTest, TheRoundIsWrittenWithAtLeastFourDigits) {
    // Five digits show that the width of four only pads, as 7 becomes 0007, and never cuts.
    WriteSave(R"({"m_roundIndex":12345})");
    StartGame();
    EXPECT_EQ(GameManager::Instance()->FormatedRound(), "Round_12345");
}

}  // namespace
