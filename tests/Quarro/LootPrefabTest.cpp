/*
 * Checks the shipped item and enemy prefabs one by one, then walks through the level scenes of the
 * build list and tallies what they hold. The prefab tests instantiate a copy, step a frame or two
 * so that its components have run, and only then read labels, layers and worn gear. The level
 * sweep keeps one scene loaded at a time and carries its totals across scenes, so growth in
 * strength and coverage of the mechanics are judged once all have been visited. Clean logs are
 * part of the contract for the prefabs, as broken wiring would show there.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Quarro/BossLine.h"
#include "Quarro/DamageZone.h"
#include "Quarro/Enemy.h"
#include "Quarro/EnemyModelController.h"
#include "Quarro/EnemyShooter.h"
#include "Quarro/Inventory.h"
#include "Quarro/JumpZone.h"
#include "Quarro/LootItem.h"
#include "Quarro/SneakZone.h"
#include "Quarro/WallsLine.h"
#include "engine/Animation/Animator.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Layers.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/UI/Label.h"
#include "engine/UI/SpriteSetAsset.h"
#include "ShippedSceneFixture.h"

namespace {

using Quarro::Inventory;

// The shipped enemy and item prefabs, as the level scenes place them.
class LootPrefabTest : public Testing::ShippedSceneFixture {
protected:
    // Depth-first search by exact name, testing a child before going below it and leaving out the
    // root itself. The first match wins when names repeat, and null means none. Inactive objects
    // are found too, which the check of the switched-off hint relies on.
    static Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
        for (Engine::Transform* child : root.GetTransform().Children()) {
            if (child->Owner().Name() == name) return &child->Owner();
            if (Engine::SceneObject* found = FindBelow(child->Owner(), name)) return found;
        }
        return nullptr;
    }
    // Returns null when the prefab cannot be loaded, so callers assert on the result. The check
    // inside is an EXPECT because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    Engine::SceneObject* Spawn(const char* name, const Engine::Vector3& position) {
        const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab(name);
        EXPECT_NE(prefab, nullptr) << name;
        Engine::SceneObject* object = prefab ? Engine::Instantiate(*prefab) : nullptr;
        if (object) object->GetTransform().SetPosition(position);
        return object;
    }
};

TEST_F(LootPrefabTest, ItemsArePickableTriggersOnTheCollectibleLayerWithTheirKind) {
    struct Case {
        const char* prefab;
        Inventory::ELootType type;
        const char* icons;
    };
    const Case cases[] = {{"Item_Armor", Inventory::ELootType::Armor, "ArmorIconSpriteSet"},
                          {"Item_Helmet", Inventory::ELootType::Helmet, "HelmetIconSpriteSet"},
                          {"Item_Weapon", Inventory::ELootType::Weapon, "WeaponIconSpriteSet"}};
    for (const Case& c : cases) {
        Engine::SceneObject* object = Spawn(c.prefab, {0.0f, 0.5f, 0.0f});
        ASSERT_NE(object, nullptr);
        // The label and the id are read after a frame has run, not straight after instantiation.
        Steps(1);
        const auto* item = object->GetComponent<Quarro::LootItem>();
        ASSERT_NE(item, nullptr) << c.prefab;
        EXPECT_EQ(item->Type(), c.type) << c.prefab;
        EXPECT_EQ(item->Id(), c.prefab) << "the copy suffix is dropped";
        EXPECT_EQ(object->Layer(), Engine::Layers::NameToLayer("Collectible"));
        ASSERT_NE(item->PickupCollider(), nullptr);
        EXPECT_TRUE(item->PickupCollider()->IsTrigger());
        const auto* label = object->GetComponentInChildren<Engine::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), "+1 <sprite index=0>") << "nothing worn: its full level";
        // The label's sprite 0 is the icon of the item's kind.
        ASSERT_NE(label->GetSpriteSet(), nullptr) << c.prefab;
        // Each kind has its own icon set, so an item wired with another kind's set fails here even
        // though its text, which only names sprite 0, would be the same.
        EXPECT_EQ(label->GetSpriteSet(), Engine::AssetDatabase::Load<Engine::SpriteSetAsset>(c.icons)) << c.prefab;
        Engine::SceneObject* ftue = FindBelow(*object, "Ftue");
        ASSERT_NE(ftue, nullptr) << c.prefab;
        EXPECT_FALSE(ftue->ActiveSelf()) << "the first-play hint only where a level asks for it";
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(LootPrefabTest, TheEnemyWearsItsStartWeaponShowsItsLevelAndDropsItOnDeath) {
    Engine::SceneObject* object = Spawn("Enemy", {10.0f, 0.5f, 0.0f});
    ASSERT_NE(object, nullptr);
    // The enemy puts on its start weapon during these frames. The level, the label and the worn
    // weapon checked below all depend on it.
    Steps(2);
    auto* enemy = object->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(object->Layer(), Engine::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(enemy->Lvl(), 2);
    // The runner advances toward +x, so an enemy that meets it looks toward -x.
    EXPECT_NEAR(object->GetTransform().Forward().x, -1.0f, 1e-4f) << "it faces the runner";
    const auto* label = object->GetComponentInChildren<Engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "2");
    const auto* weapon = object->GetComponentInChildren<Quarro::LootItem>();
    ASSERT_NE(weapon, nullptr);
    // A worn weapon is still a loot item below the enemy. With its pickup collider off, it cannot
    // be collected from the wearer.
    EXPECT_FALSE(weapon->PickupCollider()->IsEnabled()) << "worn";

    auto* animator = object->GetComponentInChildren<Engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsEnabled()) << "asleep while the enemy only stands";
    // The swing has to wake the animator that was just seen disabled, and one frame later it must
    // already be in the attack state.
    object->GetComponentInChildren<Quarro::EnemyModelController>()->Attack();
    Steps(1);
    EXPECT_EQ(animator->CurrentState(), "Slash") << "the swing the renderer plays";

    // Everything below is read without another step, so the drop, the pose, the burst and the
    // hidden label must all happen inside this call.
    enemy->Die();
    EXPECT_EQ(enemy->Lvl(), 0);
    // The weapon is detached, not destroyed, so the pointer taken while it was worn is still good
    // after the death.
    EXPECT_EQ(weapon->GetTransform().Parent(), nullptr);
    // The wearer faces -x. A weapon that kept that turn would not point along +z, so this shows
    // the rotation is reset on the drop.
    EXPECT_NEAR(weapon->GetTransform().Forward().z, 1.0f, 1e-4f) << "it lies upright, not turned as its wearer was";
    EXPECT_TRUE(animator->GetBool("Death")) << "the death pose";
    Engine::SceneObject* burst = FindBelow(*object, "DeathEffect");
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(burst->ActiveSelf());
    EXPECT_TRUE(burst->GetComponent<Engine::ParticleSystem>()->IsAlive());
    EXPECT_FALSE(label->Owner().ActiveInHierarchy()) << "no level over a beaten enemy";
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u) << "every parameter the model sets exists";
}

// The levels grow harder: the strongest enemy of each level is stronger than that three levels before; the
// first level holds no shooter, and together the levels use every kind of thing and every finish.
TEST_F(LootPrefabTest, EachLevelHoldsStrongerFoesThanThoseBeforeAndTogetherEveryMechanic) {
    ASSERT_TRUE(Engine::BuildScenes::Load());
    // Entry i belongs to level i + 1, because the sweep starts at scene index 1.
    std::vector<int> strongest;
    std::size_t shooters = 0, damageZones = 0, sneakZones = 0, ramps = 0, walls = 0, bosses = 0;
    // A set of kind and level pairs: the same item placed many times counts once, so its size
    // measures variety and not quantity.
    std::set<std::pair<int, int>> itemKindsAndLevels;
    // Index 0 is left out, as the levels begin at 1 in the build list.
    for (int index = 1; index < Engine::BuildScenes::Count(); ++index) {
        const std::string name = *Engine::BuildScenes::NameOf(index);
        const Engine::SceneId scene = runtime->CreateScene(name, Engine::BuildScenes::PathOf(index), index);
        const auto loaded = Engine::SceneFile::LoadFile(Engine::BuildScenes::PathOf(index), scene);
        EXPECT_TRUE(loaded.errors.empty()) << name << ": " << (loaded.errors.empty() ? "" : loaded.errors.front());
        // Enemies need these frames to put on their gear. Read earlier, levels could still be 0
        // and start weapons could pass for loose items.
        Steps(2);
        int strong = 0;
        std::size_t enemies = 0, levelShooters = 0;
        // Looks below the roots of this scene only, so objects that belong to the runtime or
        // another scene do not enter the tallies.
        for (Engine::SceneObject* root : runtime->RootObjects(scene)) {
            for (Enemy* enemy : root->GetComponentsInChildren<Enemy>()) {
                ++enemies;
                EXPECT_GT(enemy->Lvl(), 0) << name << ": every enemy wears something";
                strong = std::max(strong, enemy->Lvl());
            }
            levelShooters += root->GetComponentsInChildren<Quarro::EnemyShooter>().size();
            damageZones += root->GetComponentsInChildren<Quarro::DamageZone>().size();
            sneakZones += root->GetComponentsInChildren<Quarro::SneakZone>().size();
            ramps += root->GetComponentsInChildren<Quarro::JumpZone>().size();
            walls += root->GetComponentsInChildren<Quarro::WallsLine>().size();
            bosses += root->GetComponentsInChildren<Quarro::BossLine>().size();
            for (Quarro::LootItem* item : root->GetComponentsInChildren<Quarro::LootItem>()) {
                // An item without a parent lies on the course to be picked up, while a worn one
                // hangs below its wearer and is skipped. An item grouped under some other object
                // would be skipped as well.
                if (item->GetTransform().Parent() == nullptr) {
                    // Levels above 4 are counted as 4, so a weapon of level 7 and one of level 4
                    // make the same pair. Three kinds times four levels give the 12 pairs expected
                    // at the end.
                    itemKindsAndLevels.insert({static_cast<int>(item->Type()), std::min(item->Lvl(), 4)});
                }
            }
        }
        EXPECT_GE(enemies, 8u) << name;
        if (index == 1) {
            EXPECT_EQ(levelShooters, 0u) << "the first level teaches steering and fights only";
        }
        shooters += levelShooters;
        strongest.push_back(strong);
        // The scene goes away before the next one loads, so its objects are not around while the
        // next level initialises.
        runtime->UnloadScene(scene);
        Steps(1);
        // The navigation data is cleared by its own call instead of being left to the unload, so
        // each level begins without the meshes of the one before.
        Engine::NavMesh::RemoveAllData();
    }
    ASSERT_GE(strongest.size(), 12u);
    // Levels are compared three apart, so a slightly easier level between neighbours is allowed:
    // 2, 3, 2, 4 passes because 4 is above 2. Adding 3 to i, rather than subtracting it from the
    // unsigned size, avoids wrapping around on a short list. Twelve levels give nine comparisons.
    for (std::size_t i = 0; i + 3 < strongest.size(); ++i) {
        EXPECT_GT(strongest[i + 3], strongest[i]) << "level " << i + 4 << " against level " << i + 1;
    }
    // These totals cover all levels together, so one level may lack a mechanic as long as another
    // has it.
    EXPECT_GT(shooters, 0u);
    EXPECT_GT(damageZones, 0u);
    EXPECT_GT(sneakZones, 0u);
    EXPECT_GT(ramps, 0u);
    EXPECT_GE(walls, 2u);
    EXPECT_GE(bosses, 2u);
    EXPECT_EQ(itemKindsAndLevels.size(), 12u) << "items of each kind at levels 1, 2, 3 and 4 and up";
}

}  // namespace
