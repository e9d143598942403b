/*
 * Plays the shipped first level from its waiting state through the first touch to a win or a loss,
 * and checks what the run leaves behind: outcome events, progress, analytics strings and screens.
 * Tests that wait for an ending step frame by frame until the fixture's outcome list fills or a
 * frame budget runs out, so a run that never ends fails the size check instead of hanging. An
 * unsteered run wins only where the course is cleared before the touch. The last test does without
 * the game's main scene and loads a level scene into a bare runtime.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "Quarro/Enemy.h"
#include "Quarro/GameManager.h"
#include "Quarro/Inventory.h"
#include "Quarro/Level.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "Menus/ControlTutoMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"
#include "ShippedLevelFixture.h"
#include "support/RuntimeFixture.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

namespace {

using Quarro::StandardSaveData;
using Testing::Status;

// The shipped main scene and its first level, driven through scripted touches.
using LevelRunTest = Testing::ShippedLevelFixture;

// The first level teaches steering: a runner who holds its starting lane meets a stronger enemy there.
TEST_F(LevelRunTest, ARunnerWhoNeverSteersLosesTheFirstLevel) {
    Touch(0);
    // Stops at the first outcome or after 600 frames, ten seconds at 60 steps a second. A timeout
    // leaves the list empty, so the assertion on its size must come before outcomes[0] is read.
    for (int frame = 0; frame < 60 * 10 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Status(), Status::LOST);
    EXPECT_LT(level->Progression(), 0.3f) << "early, at the first enemy";
}

// Covers the whole life of a won run: standing still, starting on a touch, ignoring a second
// touch, finishing, and staying finished. The course is cleared because this runner never steers
// either.
TEST_F(LevelRunTest, TheFirstTouchStartsTheRunOnceAndTheFinishWinsIt) {
    const Engine::Vector3 start = player->Position();
    // Progress is x divided by the finish's x, so the finish is recovered by dividing back: a
    // start at x = 2 with progress 0.0125 puts it at 160. Zero progress yields 0 rather than a
    // division by zero, and the next assertion then fails.
    const float finishX = level->Progression() > 0.0f ? start.x / level->Progression() : 0.0f;
    ASSERT_GT(finishX, 150.0f) << "a course of 20 seconds and more";
    ClearCourse();
    Steps(30);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_EQ(player->Position(), start) << "the player stands until the first touch";
    EXPECT_FALSE(level->LevelStarted());
    EXPECT_NEAR(level->Progression(), start.x / finishX, 1e-4f) << "progress is tracked before the run";
    // The count rounds up, so a partly needed chunk is still laid. A finish at x = 160 gives (160
    // + 12) / 10 = 17.2 and so 18 chunks.
    EXPECT_EQ(level->Chunks().size(), static_cast<std::size_t>(std::ceil((finishX + 12.0f) / 10.0f)))
        << "ten-unit chunks to a little past the finish";

    Touch(0);
    EXPECT_TRUE(level->LevelStarted());
    EXPECT_TRUE(player->IsMoving());
    const float startTime = level->StartTime();
    Steps(30);
    // Thirty steps are half a second, so more than 3 units means an average above 6 units per
    // second.
    EXPECT_GT(player->Position().x, start.x + 3.0f);
    Touch(1);
    EXPECT_FLOAT_EQ(level->StartTime(), startTime) << "a second touch does not restart the run";

    // The budget of 2400 frames is 40 seconds, twice what a finish at x = 160 takes at 8 units per
    // second.
    for (int frame = 0; frame < 60 * 40 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Status(), Status::WON);
    EXPECT_GT(outcomes[0].Duration(), finishX / 8.0f) << "the course at 8 units per second, then the finish";
    // Progress is not clamped at 1, so code that shows it must cope with values a little above.
    EXPECT_GT(level->Progression(), 1.0f) << "the player ran past the finish trigger";
    EXPECT_EQ(LastRecorded(), Status::WON);
    // Two more seconds of frames give a repeated finish event time to show up before the count is
    // checked again.
    Steps(120);
    EXPECT_EQ(outcomes.size(), 1u) << "a run ends once";
}

TEST_F(LevelRunTest, ThePlayersDeathLosesTheRunAndRemovesThePlayerAfterItsDelay) {
    Touch(0);
    Steps(30);
    // The raw pointer cannot tell when the player is destroyed. This reference turns false at that
    // moment, and after that nothing here may go through player.
    Engine::Ref<Quarro::Player> alive(player);
    // The outcome is expected within this call: no frame is stepped between the death and the
    // checks on the list, the save record and the collider.
    player->Die();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Status(), Status::LOST);
    // 32 frames are the 30 stepped above and two more for the touch, about 0.533 s. The tolerance
    // of 0.02 s is slightly over one frame, 0.0167 s.
    EXPECT_NEAR(outcomes[0].Duration(), 32.0f / 60.0f, 0.02f);
    EXPECT_EQ(LastRecorded(), Status::LOST);
    EXPECT_FALSE(player->Collider()->IsEnabled());
    Steps(60);
    EXPECT_TRUE(alive) << "the death delay is 2 s";
    // 60 + 70 = 130 frames, about 2.17 s, which is just past the 120 frames of the delay.
    Steps(70);
    EXPECT_FALSE(alive);
    // The removal of the player must not report a second loss.
    Steps(10);
    EXPECT_EQ(outcomes.size(), 1u);
}

// Each string is checked whole, because its field order and separators are what the analytics side
// receives. The inputs are picked so that truncation, suffix removal and the level number all show
// in the result.
TEST_F(LevelRunTest, TheGameplayStringsJoinRoundLevelPlaceAndTime) {
    ClearCourse();
    Touch(0);
    Steps(58);  // a second into the run
    auto& orc = Engine::SceneObject::Create("Orc(Clone)");
    // Only z goes into the string, cut toward zero: -2.7 becomes -2, where rounding down would
    // give -3. In the same way 12.9 becomes 12 and 0.4 becomes 0.
    orc.GetTransform().SetPosition({3.0f, 0.0f, -2.7f});
    auto& orcInventory = orc.AddComponent<Quarro::Inventory>();
    orcInventory.Configure(false, false, 3);
    auto& enemy = orc.AddComponent<Enemy>();
    std::string error;
    // The enemy gets its level from the inventory it refers to, so this wiring is what puts the 3
    // set above into the kill string.
    ASSERT_TRUE(
        Engine::TypeRegistry::Instance().SetField(enemy, "m_inventory", Engine::LiveReference(orcInventory), &error))
        << error;
    auto& sword = Engine::SceneObject::Create("Sword");
    sword.GetTransform().SetPosition({3.0f, 0.0f, 0.4f});
    sword.AddComponent<Engine::BoxCollider>();
    auto& item = sword.AddComponent<Quarro::LootItem>();
    item.SetType(Quarro::Inventory::ELootType::Weapon);
    item.SetLvl(2);
    // A copy of a copy carries the suffix twice, and the id must lose both to read Sword.
    sword.SetName("Sword(Clone)(Clone)");
    // Starting the run may already have logged events. Emptying the log leaves just the three sent
    // below, so the list can be compared as a whole.
    analytics.Clear();
    level->SendCustomEnemyKillEvent(enemy);
    level->SendCustomPlayerDamageEvent("Spikes", {3.0f, 0.0f, 12.9f});
    level->SendCustomItemEvent(item);
    std::vector<std::string> sent;
    for (const Engine::AnalyticsEvent& event : analytics.Events()) sent.push_back(event.id);
    // The place is the progress in whole percent, cut and not rounded: 0.058 gives 5. It is
    // computed from the live level because it depends on the course's length, and a place of 0 is
    // refused since it would prove little.
    const std::string place = std::to_string(static_cast<int>(level->Progression() * 100.0f));
    ASSERT_NE(place, "0");
    EXPECT_EQ(sent, (std::vector<std::string>{"custom_enemy_kill:Round_0001:Level_1:Orc:" + place + ".-2.3.0.1",
                                              "custom_player_damage:Round_0001:Level_1:Spikes." + place + ".12.0.1",
                                              "custom_item:Round_0001:Level_1:Sword:" + place + ".0.2.Weapon.0.1"}));
}

TEST_F(LevelRunTest, TheScreensFollowTheRunAndTheNextButtonLoadsTheNextLevel) {
    ClearCourse();
    auto* menus = VantorTools::Menus::MenuManager::Instance();
    ASSERT_NE(menus, nullptr);
    const auto& screens = menus->menuList;
    ASSERT_TRUE(screens.ControlTutoMenu() && screens.InGameMenu() && screens.WinMenu());
    Steps(30);
    EXPECT_TRUE(screens.ControlTutoMenu()->IsShownOrAlmost()) << "the hint waits for the first touch";
    EXPECT_FALSE(screens.InGameMenu()->IsDisplayed());
    // Emptying the label first means the text read after the touch must have been written by the
    // start of the run, not left over from the scene.
    screens.InGameMenu()->LevelText()->SetText("");

    Touch(0);
    Steps(30);
    EXPECT_TRUE(screens.ControlTutoMenu()->IsHiddenOrAlmost());
    EXPECT_EQ(screens.InGameMenu()->State(), VantorTools::Menus::Menu::States::Shown);
    EXPECT_EQ(screens.InGameMenu()->LevelText()->Text(),
              "LEVEL " + std::to_string(Quarro::GameManager::Instance()->FakeLevelIndex()))
        << "the level gives the screen the game's level number";
    EXPECT_FLOAT_EQ(screens.InGameMenu()->ProgressSlider()->Value(), level->Progression());

    for (int frame = 0; frame < 60 * 40 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(screens.InGameMenu()->IsHiddenOrAlmost()) << "hidden at the finish";
    EXPECT_TRUE(screens.WinMenu()->IsShownOrAlmost());

    // Pressing the button leads to the level being unloaded, so its end is watched through this
    // reference and the level pointer is not used again.
    const Engine::Ref<Quarro::Level> endedLevel(level);
    screens.WinMenu()->NextButton()->OnClick().Invoke();
    for (int frame = 0; frame < 60 && endedLevel; ++frame) Steps(1);
    EXPECT_FALSE(endedLevel) << "the next level replaced the finished one";
    EXPECT_TRUE(screens.WinMenu()->IsHiddenOrAlmost());
    Quarro::Level* next = nullptr;
    // The new level may become active some frames after the old one is gone, so it is polled for
    // up to two seconds.
    for (int frame = 0; frame < 120 && !next; ++frame) {
        Steps(1);
        next = Quarro::GameManager::Instance()->ActiveLevel();
    }
    ASSERT_NE(next, nullptr);
    Steps(30);
    EXPECT_TRUE(screens.ControlTutoMenu()->IsShownOrAlmost()) << "the next level waits for its first touch";
}

// Played on its own, a level scene has no game manager and no screens: it runs all the same.
using LevelAloneTest = Testing::RuntimeFixture;

// Uses the bare runtime fixture, so nothing but the level scene is loaded and the level has to set
// itself up. It is then looked up by type, as no manager is there to hand it over.
TEST_F(LevelAloneTest, ALevelSceneWithoutMenusInitialisesItselfAndSaysSoOnce) {
    ASSERT_TRUE(Testing::UseShippedAssets());
    ASSERT_TRUE(Engine::BuildScenes::Load());
    const Engine::SceneId scene = runtime->CreateScene("Level_1", Engine::BuildScenes::PathOf(1), 1);
    Engine::SceneFile::LoadFile(Engine::BuildScenes::PathOf(1), scene);
    Steps(5);
    auto* level = Engine::FindObjectOfType<Quarro::Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->Chunks().empty()) << "initialised without a game manager";
    // Counts only errors that begin with this prefix. Exactly one is wanted: none would hide the
    // missing manager, and one per frame would flood the log over the five steps.
    int menuErrors = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.type == Engine::LogType::Error && entry.message.starts_with("[Level] No menu manager")) ++menuErrors;
    }
    EXPECT_EQ(menuErrors, 1) << "a missing menu manager is one error line, never a crash";
}

}  // namespace
