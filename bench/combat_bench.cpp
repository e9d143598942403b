// One frame of a long level crowded with fights and loot, as the game runs it: the main scene and its first
// level loaded as the player loads them, the level's own enemies, items and spikes cleared, its course stretched
// under its navigation surface and its finish moved to the far end, then standing enemies (every tenth a shooter)
// and 500 loose items from the shipped prefabs placed on it, and the run started by a touch. The runner weaves
// through them. The whole simulation runs (Runtime::Step with physics, triggers, combat, loot, tweens, labels,
// particles and the screens), but nothing is drawn.
//
// The crowded level has 200 enemies; the scaling runs place 100 to 1,600 at the same spacing on a course long
// enough for them, so the runner meets the same first ~150 in every run and the frame should cost the same.
// With QUARRO_BENCH_PICTURES set to a folder, the crowded level's frame times are drawn there as a histogram.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <cstdlib>
#include <string>
#include <vector>

#include "Quarro/DamageZone.h"
#include "Quarro/Enemy.h"
#include "Quarro/FinishLine.h"
#include "Quarro/GameManager.h"
#include "Quarro/Inventory.h"
#include "Quarro/Level.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "bench/FrameHistogram.h"
#include "bench/ShippedGame.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/SleepBand.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/UI/CanvasService.h"

namespace {

constexpr int kMinChunks = 100;  // 10 units each: a course of at least 1,000 units
constexpr float kFirstEnemyX = 60.0f;
constexpr float kEnemySpacing = 4.5f;
constexpr int kCrowdedEnemies = 200;
constexpr int kItems = 500;
constexpr float kLanes[] = {3.2f, 0.0f, -3.2f};
constexpr int kWarmUpFrames = 60;
// At 8 units a second the runner crosses the 900 units of content in about 6,750 frames.
constexpr int kFrames = 6000;

Engine::SceneObject* Spawn(const char* prefabName, const Engine::Vector3& position,
                           Engine::Transform* parent = nullptr) {
    const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab(prefabName);
    Engine::SceneObject* object = prefab ? Engine::Instantiate(*prefab, parent) : nullptr;
    if (object) object->GetTransform().SetPosition(position);
    return object;
}

struct CrowdedLevel {
    Engine::Runtime runtime;
    Engine::Ref<Quarro::Player> player;  // none once a death has removed it
    std::vector<Engine::Ref<Enemy>> enemies;
    std::vector<Engine::Ref<Quarro::LootItem>> items;
    int damages = 0;
    int pickups = 0;
    std::string error;

    double buildSeconds = 0.0;  // placing the enemies and items, and the frames that start the run

    explicit CrowdedLevel(int enemyCount) {
        Bench::PrepareShippedGame("quarro-combat-bench");
        auto& touches = Bench::LoadMainScene(runtime);
        Quarro::Level* level = nullptr;
        for (int i = 0; i < 30 && !level; ++i) {
            runtime.Step();
            if (Quarro::GameManager* manager = Quarro::GameManager::Instance()) level = manager->ActiveLevel();
        }
        player = Engine::Ref<Quarro::Player>(level ? level->Player() : nullptr);
        auto* surface = Engine::FindObjectOfType<Engine::NavMeshSurface>();
        auto* finish = Engine::FindObjectOfType<Quarro::FinishLine>();
        if (!player || !surface || !finish) {
            error = "the first level did not load with its player, course and finish";
            return;
        }
        runtime.SetActiveScene(level->Owner().Scene());
        // The level's own content would decide the run before the benchmark's layout begins.
        for (auto* enemy : runtime.FindObjectsOfType<::Enemy>()) Engine::Destroy(enemy->Owner());
        for (auto* item : runtime.FindObjectsOfType<Quarro::LootItem>()) Engine::Destroy(item->Owner());
        for (auto* spikes : runtime.FindObjectsOfType<Quarro::DamageZone>()) Engine::Destroy(spikes->Owner());
        runtime.Step();

        Engine::Transform& course = surface->GetTransform();
        const float lastEnemyX = kFirstEnemyX + kEnemySpacing * static_cast<float>(enemyCount - 1);
        const int chunks = std::max(kMinChunks, static_cast<int>(std::ceil((lastEnemyX + 40.0f) / 10.0f)));
        const int shipped = static_cast<int>(course.ChildCount());
        for (int i = shipped; i < chunks; ++i)
            Spawn("Chunk", {5.0f + 10.0f * static_cast<float>(i), 0.0f, 0.0f}, &course);
        if (!surface->BuildNavMesh()) {
            error = "the stretched course has no navigation mesh";
            return;
        }
        surface->UpdateNavMesh();
        finish->GetTransform().SetPosition({10.0f * static_cast<float>(chunks) - 3.0f, 0.5f, 0.0f});

        // A generator of our own, so that the layout leaves the game's random sequence alone.
        const auto buildStart = std::chrono::steady_clock::now();
        std::mt19937 generator(20241223u);
        auto pick = [&generator](int count) { return static_cast<int>(generator() % static_cast<unsigned>(count)); };
        for (int i = 0; i < enemyCount; ++i) {
            const bool shooter = i % 10 == 9;
            const Engine::Vector3 at{kFirstEnemyX + kEnemySpacing * static_cast<float>(i), 0.5f, kLanes[i % 3]};
            Engine::SceneObject* object = Spawn(shooter ? "EnemyShooter" : "Enemy", at);
            auto* enemy = object ? object->GetComponent<Enemy>() : nullptr;
            if (!enemy) {
                error = "no enemy prefab";
                return;
            }
            object->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
            // Mostly beatable once the runner has gathered a few items; now and then one that is not.
            const int lvl = i % 7 == 6 ? 40 : 1 + pick(6);
            Engine::Json gear = Engine::Json::array();
            gear.push_back({{"lootItem", {{"asset", "Item_Weapon"}}}, {"lvl", lvl}, {"drawFtue", false}});
            std::string fieldError;
            Engine::TypeRegistry::Instance().SetField(*object->GetComponent<Quarro::Inventory>(), "m_initialItems",
                                                      gear, &fieldError);
            enemies.emplace_back(enemy);
        }
        const char* kinds[] = {"Item_Armor", "Item_Helmet", "Item_Weapon"};
        for (int i = 0; i < kItems; ++i) {
            const Engine::Vector3 at{50.0f + 1.8f * static_cast<float>(i), 0.5f, kLanes[pick(3)]};
            Engine::SceneObject* object = Spawn(kinds[pick(3)], at);
            auto* item = object ? object->GetComponent<Quarro::LootItem>() : nullptr;
            if (!item) {
                error = "no item prefab";
                return;
            }
            item->SetLvl(1 + pick(5));
            items.emplace_back(item);
        }
        player->AddOnDamageListener([this] { ++damages; });
        if (Quarro::Inventory* inventory = Quarro::Inventory::Main()) {
            inventory->OnEquip.Add([this](Quarro::LootItem*, Quarro::LootItem*, int) { ++pickups; });
        }
        runtime.Step();
        touches.Down(0, {540.0f, 600.0f});
        runtime.Step();
        touches.Up(0);
        runtime.Step();
        buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    }

    // The runner is steered as a thumb would: a slow weave across the three lanes.
    void Frame(int frame) {
        if (Quarro::Player* runner = player.Get()) {
            Engine::Transform* body = &runner->GetTransform();
            Engine::Vector3 at = body->Position();
            at.z = 3.2f * std::sin(static_cast<float>(frame) * 0.02f);
            body->SetPosition(at);
        }
        runtime.Step();
    }
};

// Plays one run through a fresh build of the level and reports its frames; false (and the benchmark skipped)
// when there is nothing honest to report.
bool PlayLevel(benchmark::State& state, int enemyCount, std::vector<double>& times) {
    CrowdedLevel level(enemyCount);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return false;
    }
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) level.Frame(frame);
    times.clear();
    times.reserve(kFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Frame(frame++);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const Quarro::Player* runner = level.player.Get();
    if (!runner || runner->IsDead()) {
        state.SkipWithError("the runner died: the figure would be of an empty level");
        return false;
    }
    std::sort(times.begin(), times.end());
    const Bench::FrameSummary summary = Bench::Summarize(times);
    int kills = 0;
    for (const auto& enemy : level.enemies) kills += enemy && !enemy->IsAlive() ? 1 : 0;
    state.counters["mean_us"] = summary.mean;
    state.counters["p50_us"] = summary.median;
    state.counters["p99_us"] = summary.p99;
    state.counters["max_us"] = summary.worst;
    state.counters["build_ms"] = level.buildSeconds * 1000.0;
    state.counters["x"] = runner->Position().x;
    state.counters["kills"] = kills;
    state.counters["damages"] = level.damages;
    state.counters["pickups"] = level.pickups;
    // The canvases the UI pass still walks at the end: the screens and the labels near the runner.
    state.counters["canvases"] = static_cast<double>(level.runtime.Service<Engine::CanvasService>().Layers().size());
    // What stands far from the runner at the end, its per-frame work asleep.
    state.counters["asleep"] = static_cast<double>(level.runtime.Service<Engine::SleepBand>().AsleepCount());
    return true;
}

void BM_CrowdedLevelFrame(benchmark::State& state) {
    std::vector<double> times;
    if (!PlayLevel(state, kCrowdedEnemies, times)) return;
    if (const char* folder = std::getenv("QUARRO_BENCH_PICTURES")) {
        Engine::Runtime drawing;  // the font is a service of a runtime, and the level's is gone by now
        const std::string path = (std::filesystem::path(folder) / "crowded-level-frames.png").string();
        Bench::FrameHistogram::Write(path, "Crowded level: 200 enemies, 500 items, 6,000 frames (release, no drawing)",
                                     times);
    }
}
// Each repetition is one run through the level, from a fresh build of it.
BENCHMARK(BM_CrowdedLevelFrame)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The same level with more and more enemies beyond the stretch the runner covers.
void BM_CrowdedLevelScaling(benchmark::State& state) {
    std::vector<double> times;
    PlayLevel(state, static_cast<int>(state.range(0)), times);
}
BENCHMARK(BM_CrowdedLevelScaling)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
