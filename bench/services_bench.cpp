// The per-event and per-save costs of the services.
#include "engine/Core/Log.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/Haptics.h"
#include "engine/Services/JsonText.h"
#include "engine/Services/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One folder for the whole run, removed at the end.
std::filesystem::path& Folder() {
    // Empty until main assigns the temporary folder through this reference, so a benchmark must
    // not ask for a file before then.
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path BenchFile(const std::string& name) {
    const auto file = Folder() / name;
    // The library may call a benchmark function several times with different iteration counts;
    // deleting the leftover file gives each call a fresh start. A file that does not exist is not
    // an error here.
    std::filesystem::remove(file);
    return file;
}

void BM_DesignEventMemoryOnly(benchmark::State& state) {
    Engine::AnalyticsService service(BenchFile("analytics.jsonl"));
    service.SetFileOutputEnabled(false);
    for (auto _ : state) {
        service.DesignEvent("Level_0007:custom_enemy_kill:3", 12.5f);
        // The service keeps its events in memory, so they are dropped at 100,000 to keep memory
        // from growing with the iteration count.
        if (service.Events().size() >= 100000) service.Clear();
    }
}
BENCHMARK(BM_DesignEventMemoryOnly);

void BM_DesignEventToFile(benchmark::State& state) {
    {
        Engine::AnalyticsService service(BenchFile("analytics.jsonl"));
        for (auto _ : state) {
            service.DesignEvent("Time:Level_0007", 12.5f);
            // Events pile up in memory with file output on as well, hence the same cap.
            if (service.Events().size() >= 100000) service.Clear();
        }
    }
}
BENCHMARK(BM_DesignEventToFile);

void BM_ProgressionEventToFile(benchmark::State& state) {
    {
        Engine::AnalyticsService service(BenchFile("analytics.jsonl"));
        for (auto _ : state) {
            service.ProgressionEvent(Engine::ProgressionStatus::Complete, "Level_0007", "Part_0002");
            if (service.Events().size() >= 100000) service.Clear();
        }
    }
}
BENCHMARK(BM_ProgressionEventToFile);

void BM_PreferenceGetSet(benchmark::State& state) {
    Engine::PreferenceStore store(BenchFile("prefs.json"));
    // Filled before the timed loop, so the lookups run against a store of 50 other keys.
    for (int i = 0; i < 50; ++i) store.SetInt("key " + std::to_string(i), i);
    int value = 0;
    for (auto _ : state) {
        store.SetInt("VibrationEnabled", value & 1);
        value += store.GetInt("VibrationEnabled", 1);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PreferenceGetSet);

// Writes three keys per entry, one of each type: an argument of 100 gives 300 keys.
void FillStore(Engine::PreferenceStore& store, int entries) {
    for (int i = 0; i < entries; ++i) {
        store.SetInt("int " + std::to_string(i), i);
        store.SetFloat("float " + std::to_string(i), static_cast<float>(i) / 7.0f);
        store.SetString("string " + std::to_string(i), "AAAAgD8AAIA/AACAPw==");
    }
}

void BM_PreferenceSave(benchmark::State& state) {
    Engine::PreferenceStore store(BenchFile("prefs.json"));
    FillStore(store, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(store.Save());
}
BENCHMARK(BM_PreferenceSave)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PreferenceLoad(benchmark::State& state) {
    Engine::PreferenceStore store(BenchFile("prefs.json"));
    FillStore(store, static_cast<int>(state.range(0)));
    // Load needs a file to read. The store keeps its keys, so the timed loads run on a filled
    // store, not an empty one.
    store.Save();
    for (auto _ : state) benchmark::DoNotOptimize(store.Load());
}
BENCHMARK(BM_PreferenceLoad)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HapticsPlay(benchmark::State& state) {
    for (auto _ : state) {
        Engine::Haptics::Play(Engine::HapticPreset::LightImpact);
        if (Engine::Haptics::Played().size() >= 100000) Engine::Haptics::ClearRecord();
    }
    // The record is static and outlives this call; clearing it lets the next call start from
    // empty.
    Engine::Haptics::ClearRecord();
}
BENCHMARK(BM_HapticsPlay);

void BM_AppendFloat(benchmark::State& state) {
    std::string out;
    float value = 0.1f;
    for (auto _ : state) {
        out.clear();
        Engine::JsonText::AppendFloat(out, value);
        // Moves through 0.1, 0.47, 0.84 and so on, so the digits to format vary.
        value += 0.37f;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AppendFloat);

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStandardErrorEnabled(false);
    // mkdtemp overwrites the six X characters in place, so the path has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quarro-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    // Must come before the benchmarks run, since BenchFile builds its paths from it.
    Folder() = pattern;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The stores and services are locals of the benchmark functions, so they are already destroyed
    // when their files go.
    std::filesystem::remove_all(Folder());
}
