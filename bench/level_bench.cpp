// One frame of a real level with the player running: the main scene and its first level loaded as the
// player loads them, the run started by a touch, then frames of simulation (no rendering) measured.
#include <benchmark/benchmark.h>

#include "Quarro/Player.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Input/InputService.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"

namespace {

void BM_LevelFrameWithThePlayerRunning(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    const std::string assets = QUARRO_BENCH_ASSETS;
    Engine::AssetDatabase::SetRoot(assets);
    Engine::PhysicsSettings::Current().LoadFromFile(assets + "/project_settings.json");
    Engine::BuildScenes::Load();
    Engine::DataDirectory::SetOverride(std::filesystem::temp_directory_path() / "quarro-level-bench");
    Engine::AnalyticsService::Current().SetFileOutputEnabled(false);

    Engine::Runtime runtime;
    auto& touches = runtime.Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
    Engine::RuntimeInitialize::Run(Engine::InitializePhase::BeforeSceneLoad);
    const Engine::SceneId main = runtime.CreateScene("Main", Engine::BuildScenes::PathOf(0), 0);
    runtime.SetActiveScene(main);
    Engine::SceneFile::LoadFile(Engine::BuildScenes::PathOf(0), main);
    Engine::RuntimeInitialize::Run(Engine::InitializePhase::AfterSceneLoad);
    for (int i = 0; i < 30; ++i) runtime.Step();
    touches.Down(0, {540, 600});
    runtime.Step();
    const Quarro::Player* player = Engine::FindObjectOfType<Quarro::Player>();
    if (!player) {
        state.SkipWithError("the level has no player");
        return;
    }
    float lateral = 540.0f;
    for (auto _ : state) {
        lateral = lateral > 700.0f ? 400.0f : lateral + 3.0f;
        touches.Move(0, {lateral, 600});
        runtime.Step();
    }
    state.counters["x"] = player->Position().x;
}
// The first level's course is short: a few hundred frames stay within one run.
BENCHMARK(BM_LevelFrameWithThePlayerRunning)->Iterations(240)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
