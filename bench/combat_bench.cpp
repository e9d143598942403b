// The per-frame cost of the fights: a running player's look-ahead and encounter check, and every
// enemy's look-ahead, on a course with 100 standing enemies; and a lost-items throw onto the drop grid.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Quarro/Enemy.h"
#include "Quarro/Inventory.h"
#include "Quarro/ItemDroper.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/TypeRegistry.h"

namespace {

constexpr int GroundLayer = 11;
constexpr int EnemyLayer = 9;

void Wire(Engine::Object& target, const char* field, const Engine::Json& value) {
    std::string error;
    Engine::TypeRegistry::Instance().SetField(target, field, value, &error);
}

struct Course {
    Engine::Runtime runtime;
    Quarro::Player* player = nullptr;
    Quarro::Inventory* inventory = nullptr;
    std::vector<Quarro::Enemy*> enemies;

    Course() {
        Engine::Log::SetStandardErrorEnabled(false);
        auto& ground = Engine::SceneObject::Create("Ground");
        ground.SetLayer(GroundLayer);
        ground.GetTransform().SetPosition({250.0f, -0.5f, 0.0f});
        ground.AddComponent<Engine::BoxCollider>().SetSize({520.0f, 1.0f, 12.0f});
        runtime.BeginBatch();
        auto& root = Engine::SceneObject::Create("Player");
        root.SetTag("Player");
        root.GetTransform().SetForward({1.0f, 0.0f, 0.0f});
        root.AddComponent<Engine::Rigidbody>();
        root.AddComponent<Engine::BoxCollider>().SetTrigger(true);
        root.AddComponent<Quarro::ItemDroper>().SetProbe(10.0f, 5.0f, Engine::LayerMask::Everything(), GroundLayer);
        inventory = &root.AddComponent<Quarro::Inventory>();
        inventory->Configure(true, true);
        player = &root.AddComponent<Quarro::Player>();
        Wire(*player, "m_inventory", Engine::LiveReference(*inventory));
        Wire(*player, "m_enemyLayer", Engine::Json(1u << EnemyLayer));
        for (int i = 0; i < 100; ++i) {
            auto& object = Engine::SceneObject::Create("Enemy");
            object.SetLayer(EnemyLayer);
            object.GetTransform().SetPosition({10.0f + 5.0f * static_cast<float>(i), 0.0f, static_cast<float>(i % 3 - 1) * 3.0f});
            object.GetTransform().SetForward({-1.0f, 0.0f, 0.0f});
            object.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
            object.AddComponent<Quarro::ItemDroper>();
            auto& enemyInventory = object.AddComponent<Quarro::Inventory>();
            enemyInventory.Configure(false, false, 5);
            auto& enemy = object.AddComponent<Quarro::Enemy>();
            Wire(enemy, "m_inventory", Engine::LiveReference(enemyInventory));
            enemies.push_back(&enemy);
        }
        runtime.EndBatch();
        runtime.Step();
        player->SetIsMoving(true);
    }
};

void BM_PlayerLookAheadAndEncounterCheck(benchmark::State& state) {
    Course course;
    for (auto _ : state) {
        course.player->HitAnticipation();
        course.player->CheckEnemy();
    }
}
BENCHMARK(BM_PlayerLookAheadAndEncounterCheck)->Unit(benchmark::kMicrosecond);

void BM_HundredEnemiesLookAhead(benchmark::State& state) {
    Course course;
    for (auto _ : state) {
        for (Quarro::Enemy* enemy : course.enemies) enemy->HitAnticipation();
    }
}
BENCHMARK(BM_HundredEnemiesLookAhead)->Unit(benchmark::kMicrosecond);

void BM_ThrowThreeLostItemsOntoTheGrid(benchmark::State& state) {
    Course course;
    std::vector<Quarro::LootItem*> items;
    const Quarro::Inventory::ELootType kinds[] = {Quarro::Inventory::ELootType::Armor, Quarro::Inventory::ELootType::Helmet,
                                                  Quarro::Inventory::ELootType::Weapon};
    for (Quarro::Inventory::ELootType kind : kinds) {
        auto& object = Engine::SceneObject::Create("Item");
        object.AddComponent<Engine::BoxCollider>().SetTrigger(true);
        auto& item = object.AddComponent<Quarro::LootItem>();
        item.SetType(kind);
        items.push_back(&item);
    }
    for (auto _ : state) {
        for (Quarro::LootItem* item : items) course.inventory->Equip(*item, false);
        benchmark::DoNotOptimize(course.inventory->RemoveAllItems());
    }
}
BENCHMARK(BM_ThrowThreeLostItemsOntoTheGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
