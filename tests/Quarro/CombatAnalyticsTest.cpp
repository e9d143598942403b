#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Quarro/GameManager.h"
#include "Quarro/Level.h"
#include "Quarro/Enemy.h"
#include "Quarro/Inventory.h"
#include "Quarro/ItemDroper.h"
#include "Quarro/Player.h"
#include "engine/Core/Layers.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/TypeRegistry.h"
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
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using Quarro::StandardSaveData;
using Status = StandardSaveData::ERunStatus;

// The shipped main scene and its first level, with a game manager: the fights send their analytics strings.
class CombatAnalyticsTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::DataDirectory::SetOverride(data.Path());
        analytics.SetFileOutputEnabled(false);
        Engine::AnalyticsService::SetCurrent(&analytics);
        Engine::Screen::ResetToDefaults();
        VantorTools::TouchInput::TouchInputHandler::ResetTouchManager();
        touches = &runtime->Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        ASSERT_TRUE(Engine::BuildScenes::Load());
        ASSERT_TRUE(Engine::PhysicsSettings::Current().LoadFromFile(std::string(QUARRO_TEST_ASSETS) + "/project_settings.json"));
        finished = VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>()->AddListener(
            [this](Quarro::Level::OnFinishArgs args) { outcomes.push_back(args); });

        const Engine::SceneId main = runtime->CreateScene("Main", Engine::BuildScenes::PathOf(0), 0);
        runtime->SetActiveScene(main);
        Engine::SceneFile::LoadFile(Engine::BuildScenes::PathOf(0), main);
        for (int frame = 0; frame < 10 && !level; ++frame) {
            Steps(1);
            level = Quarro::GameManager::Instance() ? Quarro::GameManager::Instance()->ActiveLevel() : nullptr;
        }
        ASSERT_NE(level, nullptr);
        player = level->Player();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>()->RemoveListener(finished);
        RuntimeFixture::TearDown();
        VantorTools::TouchInput::TouchInputHandler::ResetTouchManager();
        Engine::NavMesh::RemoveAllData();
        Engine::AssetDatabase::UnloadAll();
        Engine::AnalyticsService::SetCurrent(nullptr);
        Engine::DataDirectory::SetOverride({});
    }
    void Touch(int finger) {
        touches->Down(finger, {540.0f, 600.0f});
        Steps(1);
        touches->Up(finger);
        Steps(1);
    }
    Status LastRecorded() const {
        const auto& levels = Quarro::GameManager::RunRecord()->Levels();
        return levels.at(0).m_runs.back().status;
    }

    Engine::Testing::TempFolder data;
    Engine::AnalyticsService analytics;
    Engine::ScriptedTouchSource* touches = nullptr;
    VantorTools::Core::DesignPatterns::EventBusAction<Quarro::Level::OnFinishArgs>::Subscription finished = 0;
    std::vector<Quarro::Level::OnFinishArgs> outcomes;
    Quarro::Level* level = nullptr;
    Quarro::Player* player = nullptr;
};


// Enemies of fixed level, standing in the player's lane.
Quarro::Enemy& SpawnEnemy(const char* name, float x, int lvl, float z) {
    auto& object = Engine::SceneObject::Create(name);
    object.SetLayer(Engine::Layers::NameToLayer("Enemy"));
    object.GetTransform().SetPosition({x, 0.5f, z});
    auto& collider = object.AddComponent<Engine::BoxCollider>();
    collider.SetSize({1.0f, 2.0f, 1.0f});
    collider.SetCenter({0.0f, 1.0f, 0.0f});
    object.AddComponent<Quarro::ItemDroper>();
    auto& inventory = object.AddComponent<Quarro::Inventory>();
    inventory.Configure(false, false, lvl);
    auto& enemy = object.AddComponent<Quarro::Enemy>();
    std::string error;
    EXPECT_TRUE(Engine::TypeRegistry::Instance().SetField(enemy, "m_inventory", Engine::LiveReference(inventory), &error)) << error;
    return enemy;
}

std::vector<std::string> Strings(const Engine::AnalyticsService& analytics, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& event : analytics.Events()) {
        if (event.kind == Engine::AnalyticsEvent::Kind::Design && event.id.starts_with(prefix)) found.push_back(event.id);
    }
    return found;
}

TEST_F(CombatAnalyticsTest, TheKillStringGoesOutOnceWhenTheAttackStarts) {
    Quarro::Enemy& enemy = SpawnEnemy("Enemy_Zero", player->Position().x + 6.0f, 0, player->Position().z);
    Touch(0);
    for (int frame = 0; frame < 90 && enemy.IsAlive(); ++frame) Steps(1);
    EXPECT_FALSE(enemy.IsAlive());
    Steps(90);
    const std::vector<std::string> kills = Strings(analytics, "custom_enemy_kill:");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_NE(kills[0].find("Enemy_Zero"), std::string::npos) << kills[0];
    EXPECT_TRUE(Strings(analytics, "custom_player_damage:").empty());
}

TEST_F(CombatAnalyticsTest, DamageSendsItsStringButNotAtLevelZero) {
    SpawnEnemy("Enemy_Strong", player->Position().x + 6.0f, 9, player->Position().z);
    Touch(0);
    for (int frame = 0; frame < 90 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u) << "level 0 meets a stronger enemy: death";
    EXPECT_EQ(outcomes[0].Status(), Status::LOST);
    EXPECT_TRUE(Strings(analytics, "custom_player_damage:").empty());

    player->UpdateLvl(2, false);
    player->Damage(player->Position(), "Spikes", {3.0f, 0.5f, 1.0f});
    const std::vector<std::string> damages = Strings(analytics, "custom_player_damage:");
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_NE(damages[0].find("Spikes"), std::string::npos) << damages[0];
}

}  // namespace
