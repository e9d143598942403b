#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Quarro/GameManager.h"
#include "Quarro/Level.h"
#include "Quarro/Player.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"
#include "ShippedLevelFixture.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using Quarro::StandardSaveData;
using Testing::Status;

// The shipped main scene and its first level, driven through scripted touches.
using LevelRunTest = Testing::ShippedLevelFixture;

TEST_F(LevelRunTest, TheFirstTouchStartsTheRunOnceAndTheFinishWinsIt) {
    const Engine::Vector3 start = player->Position();
    Steps(30);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_EQ(player->Position(), start) << "the player stands until the first touch";
    EXPECT_FALSE(level->LevelStarted());
    EXPECT_NEAR(level->Progression(), start.x / 47.0f, 1e-4f) << "progress is tracked before the run";
    int menuErrors = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.type == Engine::LogType::Error && entry.message.starts_with("[Level] No menu manager")) ++menuErrors;
    }
    EXPECT_EQ(menuErrors, 1) << "a missing menu manager is one error line, never a crash";
    EXPECT_EQ(level->Chunks().size(), 5u);

    Touch(0);
    EXPECT_TRUE(level->LevelStarted());
    EXPECT_TRUE(player->IsMoving());
    const float startTime = level->StartTime();
    Steps(30);
    EXPECT_GT(player->Position().x, start.x + 3.0f);
    Touch(1);
    EXPECT_FLOAT_EQ(level->StartTime(), startTime) << "a second touch does not restart the run";

    for (int frame = 0; frame < 60 * 10 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Status(), Status::WON);
    EXPECT_GT(outcomes[0].Duration(), 5.0f) << "47 units at 8 per second, then the finish's 1 s";
    EXPECT_GT(level->Progression(), 1.0f) << "the player ran past the finish trigger";
    EXPECT_EQ(LastRecorded(), Status::WON);
    Steps(120);
    EXPECT_EQ(outcomes.size(), 1u) << "a run ends once";
}

TEST_F(LevelRunTest, ThePlayersDeathLosesTheRunAndRemovesThePlayerAfterItsDelay) {
    Touch(0);
    Steps(30);
    Engine::Ref<Quarro::Player> alive(player);
    player->Die();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Status(), Status::LOST);
    EXPECT_NEAR(outcomes[0].Duration(), 32.0f / 60.0f, 0.02f);
    EXPECT_EQ(LastRecorded(), Status::LOST);
    EXPECT_FALSE(player->Collider()->IsEnabled());
    Steps(60);
    EXPECT_TRUE(alive) << "the death delay is 2 s";
    Steps(70);
    EXPECT_FALSE(alive);
    Steps(10);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(LevelRunTest, TheGameplayStringsJoinRoundLevelPlaceAndTime) {
    Touch(0);
    analytics.Clear();
    level->SendCustomEnemyKillEvent("Orc(Clone)", {3.0f, 0.0f, -2.7f}, 3);
    level->SendCustomPlayerDamageEvent("Spikes", {3.0f, 0.0f, 12.9f});
    level->SendCustomItemEvent("Sword(Clone)(Clone)", {3.0f, 0.0f, 0.4f}, 2, "Weapon");
    std::vector<std::string> sent;
    for (const Engine::AnalyticsEvent& event : analytics.Events()) sent.push_back(event.id);
    EXPECT_EQ(sent, (std::vector<std::string>{"custom_enemy_kill:Round_0001:Level_1:Orc:2.-2.3.0.0",
                                              "custom_player_damage:Round_0001:Level_1:Spikes.2.12.0.0",
                                              "custom_item:Round_0001:Level_1:Sword:2.0.2.Weapon.0.0"}));
}

}  // namespace
