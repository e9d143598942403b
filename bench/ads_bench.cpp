// The ad facade's per-frame work in the shipped configuration: no ad network, so both availability polls take
// the bridge's not-present path and log a line that the log collapses.
#include "Vantor/NimboSDK/VantorSDK.h"
#include "VantorTools/NimboManager/Advertisement.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AdvertisementMirroringWithoutAdapter(benchmark::State& state) {
    Engine::AssetDatabase::SetRoot(QUARRO_BENCH_ASSETS);
    Engine::Log::SetStandardErrorEnabled(false);
    {
        Engine::Runtime runtime;
        runtime.CreateObject("VantorSDK").AddComponent<Vantor::NimboSDK::VantorSDK>();
        auto& ads = runtime.CreateObject("Ads").AddComponent<VantorTools::NimboManager::Advertisement>();
        ads.Initialize();
        runtime.Step();
        for (auto _ : state) {
            ads.Update();
            Engine::Log::EndFrame();
        }
        benchmark::DoNotOptimize(ads.IsRewardedVideoAvailable());
    }
    Engine::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_AdvertisementMirroringWithoutAdapter);

}  // namespace

BENCHMARK_MAIN();
