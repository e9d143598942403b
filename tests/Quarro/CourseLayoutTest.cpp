#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "Quarro/Enemy.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "ShippedSceneFixture.h"

namespace {

const char* const kLevels[] = {"Level_1", "Level_2", "Level_3", "Level_4", "Level_5"};

// Each shipped level scene as the game loads it, its runner and enemies read as they stand at the start.
using CourseLayoutTest = Testing::ShippedSceneFixture;

// The look-ahead boxes are unrotated and deep along x: the runner's forward axis must point down the course
// (+x) for its box to lie ahead of it, and an enemy's toward the oncoming runner (-x).
TEST_F(CourseLayoutTest, TheRunnerFacesDownTheCourseAndTheEnemiesFaceIt) {
    for (const char* scene : kLevels) {
        SCOPED_TRACE(scene);
        Quarro::Player* player = Load(scene);
        ASSERT_NE(player, nullptr);
        const Engine::Vector3 forward = player->GetTransform().Forward();
        EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
        Engine::Vector3 box, extend;
        player->GetHitAnticipationBox(box, extend);
        EXPECT_GT(box.x, player->Position().x) << "the box lies ahead";
        EXPECT_NEAR(box.z, player->Position().z, 1e-3f) << "not beside the runner";
        for (const Enemy* enemy : Engine::FindObjectsOfType<Enemy>()) {
            EXPECT_NEAR(enemy->GetTransform().Forward().x, -1.0f, 1e-3f) << enemy->Owner().Name();
        }
    }
}

// A runner in the middle of a lane does not meet an enemy standing in the lane beside, even at the
// largest size the level lets it reach (every best item worn), since the lanes lie further apart than its
// detection reaches.
TEST_F(CourseLayoutTest, ARunnerInTheNextLaneNeverMeetsAnEnemyAtAnySizeTheLevelAllows) {
    for (const char* scene : kLevels) {
        SCOPED_TRACE(scene);
        Quarro::Player* player = Load(scene);
        ASSERT_NE(player, nullptr);
        // The best item of each kind on the course, loose or worn by an enemy that drops it.
        std::array<int, 3> best{};
        std::set<float> lanes;
        for (const Quarro::LootItem* item : Engine::FindObjectsOfType<Quarro::LootItem>()) {
            const auto slot = static_cast<std::size_t>(item->Type());
            best[slot] = std::max(best[slot], item->Lvl());
            if (!item->GetTransform().Parent())
                lanes.insert(std::round(item->GetTransform().Position().z * 10.0f) / 10.0f);
        }
        const std::vector<Enemy*> enemies = Engine::FindObjectsOfType<Enemy>();
        for (const Enemy* enemy : enemies) lanes.insert(std::round(enemy->Position().z * 10.0f) / 10.0f);
        const int mostLvl = best[0] + best[1] + best[2];
        player->UpdateLvl(mostLvl, false);
        player->SetIsMoving(true);
        const float y = player->Position().y;
        for (const Enemy* enemy : enemies) {
            for (const float lane : lanes) {
                if (std::abs(lane - enemy->Position().z) < 1.0f) continue;  // its own lane
                player->GetTransform().SetPosition({enemy->Position().x, y, lane});
                const std::vector<Enemy*> met = player->FindEnemies();
                EXPECT_EQ(std::count(met.begin(), met.end(), enemy), 0)
                    << enemy->Owner().Name() << " at z " << enemy->Position().z << " met from the lane at z " << lane
                    << " by a level " << mostLvl << " runner";
            }
        }
    }
}

}  // namespace
