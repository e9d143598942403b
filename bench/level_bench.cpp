// One frame of a real level with the player running: the main scene and its first level loaded as the
// player loads them, the run started by a touch, then frames of simulation (no rendering) measured.
#include <benchmark/benchmark.h>

#include "Quarro/Player.h"
#include "bench/ShippedGame.h"
#include "engine/Core/Runtime.h"

namespace {

void BM_LevelFrameWithThePlayerRunning(benchmark::State& state) {
    Engine::Runtime runtime;  // holds the assets, settings and data folder prepared next
    Bench::PrepareShippedGame("quarro-level-bench");
    auto& touches = Bench::LoadMainScene(runtime);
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
