#pragma once
// The shipped main scene and its first level loaded as the game loads them, with a game manager, scripted
// touches and the level-finished event collected.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <vector>

#include <filesystem>
#include <vector>
#include "Quarro/GameManager.h"
#include "Quarro/Level.h"
#include "Quarro/DamageZone.h"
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
#include "engine/Assets/StartScene.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/PreferenceStore.h"
#include "support/DataFolderFixture.h"
#include "support/ShippedAssets.h"

namespace Testing {

using Status = Quarro::StandardSaveData::ERunStatus;

class ShippedLevelFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        KeepAnalyticsInMemory();
        if (prefs) Engine::PreferenceStore::SetCurrent(prefs);
        touches = &runtime->Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
        ASSERT_TRUE(UseShippedAssets());
        ASSERT_TRUE(Engine::BuildScenes::Load());
        finished = VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>()->AddListener(
            [this](Quarro::Level::OnFinishArgs args) { outcomes.push_back(args); });

        ASSERT_FALSE(Engine::StartScene::Load(*runtime).roots.empty());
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
        DataFolderFixture::TearDown();
    }
    void Touch(int finger) {
        touches->Down(finger, {540.0f, 600.0f});
        Steps(1);
        touches->Up(finger);
        Steps(1);
    }
    // Takes the enemies and damage zones off the course, for tests of the run itself: the first level is
    // laid out so that a runner who never steers loses.
    void ClearCourse() {
        for (Enemy* enemy : Engine::FindObjectsOfType<Enemy>()) Engine::Destroy(enemy->Owner());
        for (Quarro::DamageZone* zone : Engine::FindObjectsOfType<Quarro::DamageZone>()) Engine::Destroy(zone->Owner());
        Steps(1);
    }
    Status LastRecorded() const {
        const auto& levels = Quarro::GameManager::RunRecord()->Levels();
        return levels.at(0).m_runs.back().status;
    }

    Engine::PreferenceStore* prefs = nullptr;  // when set, the store the game uses instead of the runtime's own
    Engine::ScriptedTouchSource* touches = nullptr;
    VantorTools::Core::DesignPatterns::EventBusAction<Quarro::Level::OnFinishArgs>::Subscription finished = 0;
    std::vector<Quarro::Level::OnFinishArgs> outcomes;
    Quarro::Level* level = nullptr;
    Quarro::Player* player = nullptr;
};

}  // namespace Testing
