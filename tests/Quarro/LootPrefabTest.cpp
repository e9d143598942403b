#include <gtest/gtest.h>

#include <string>

#include "Quarro/Enemy.h"
#include "Quarro/Inventory.h"
#include "Quarro/LootItem.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Layers.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/UI/Label.h"
#include "support/RuntimeFixture.h"

namespace {

using Quarro::Inventory;

// The shipped enemy and item prefabs, as the level scenes place them.
class LootPrefabTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        ASSERT_TRUE(Engine::PhysicsSettings::Current().LoadFromFile(std::string(QUARRO_TEST_ASSETS) + "/project_settings.json"));
    }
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
    };
    const Case cases[] = {{"Item_Armor", Inventory::ELootType::Armor},
                          {"Item_Helmet", Inventory::ELootType::Helmet},
                          {"Item_Weapon", Inventory::ELootType::Weapon}};
    for (const Case& c : cases) {
        Engine::SceneObject* object = Spawn(c.prefab, {0.0f, 0.5f, 0.0f});
        ASSERT_NE(object, nullptr);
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
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(LootPrefabTest, TheEnemyWearsItsStartWeaponShowsItsLevelAndDropsItOnDeath) {
    Engine::SceneObject* object = Spawn("Enemy", {10.0f, 0.5f, 0.0f});
    ASSERT_NE(object, nullptr);
    Steps(2);
    auto* enemy = object->GetComponent<Quarro::Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(object->Layer(), Engine::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(enemy->Lvl(), 2);
    EXPECT_NEAR(object->GetTransform().Forward().x, -1.0f, 1e-4f) << "it faces the runner";
    const auto* label = object->GetComponentInChildren<Engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "2");
    const auto* weapon = object->GetComponentInChildren<Quarro::LootItem>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(weapon->PickupCollider()->IsEnabled()) << "worn";

    enemy->Die();
    EXPECT_EQ(enemy->Lvl(), 0);
    EXPECT_EQ(weapon->GetTransform().Parent(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(LootPrefabTest, TheLevelScenesPlaceArmedEnemiesAndLooseItemsOnTheCourse) {
    struct Case {
        const char* scene;
        std::size_t enemies;
        std::size_t looseItems;
    };
    for (const Case& c : {Case{"Level_2", 2, 5}, Case{"Level_3", 4, 6}}) {
        const std::string path = std::string(QUARRO_TEST_ASSETS) + "/scenes/" + c.scene + ".scene.json";
        const Engine::SceneId scene = runtime->CreateScene(c.scene, path, 1);
        Engine::SceneFile::LoadFile(path, scene);
        Steps(2);
        std::size_t enemies = 0;
        std::size_t loose = 0;
        for (Engine::SceneObject* root : runtime->RootObjects(scene)) {
            for (Quarro::Enemy* enemy : root->GetComponentsInChildren<Quarro::Enemy>()) {
                ++enemies;
                EXPECT_GT(enemy->Lvl(), 0) << c.scene << ": every enemy wears something";
            }
            for (Quarro::LootItem* item : root->GetComponentsInChildren<Quarro::LootItem>()) {
                if (item->GetTransform().Parent() == nullptr) ++loose;
            }
        }
        EXPECT_EQ(enemies, c.enemies) << c.scene;
        EXPECT_EQ(loose, c.looseItems) << c.scene;
        runtime->UnloadScene(scene);
    }
}

}  // namespace
