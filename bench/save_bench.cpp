// The frame that ends a run, as the main thread lives it: the level's end is raised, the game manager records
// the run, saves the record and reports it, and the frame runs. The record already holds a long history (12
// levels of 40 runs, about 17 kB), written to the data folder on the real disk. Wall time: what a frame waits
// for is what counts. The second benchmark waits for the write and its fsync inside the frame, as the game
// did before the writer thread, which gives the figure to compare with.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Quarro/GameManager.h"
#include "Quarro/Level.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/Core/Save/SerializationManager.h"
#include "bench/ShippedGame.h"
#include "engine/Core/Runtime.h"
#include "engine/Services/DataDirectory.h"

namespace {

using Status = Quarro::StandardSaveData::ERunStatus;

void WriteLongHistory() {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 1; i <= 12; ++i) {
        nlohmann::json runs = nlohmann::json::array();
        for (int run = 0; run < 40; ++run) runs.push_back({{"status", run % 3 == 0 ? 1 : 2}, {"duration", 17.25}});
        levels.push_back({{"m_name", "Level_" + std::to_string(i)},
                          {"m_nbRuns", 40},
                          {"m_totalDuration", 690.0},
                          {"m_averageDuration", 17.25},
                          {"m_nbUnplayed", 0},
                          {"m_nbWon", 14},
                          {"m_nbLost", 26},
                          {"m_nbCancel", 0},
                          {"m_nbSkip", 0},
                          {"m_runs", runs},
                          {"m_currentRunIndex", 39}});
    }
    const nlohmann::json record = {{"m_firstTime", false},  {"m_coins", 0},          {"m_levels", levels},
                                   {"m_realLevelIndex", 0}, {"m_fakeLevelIndex", 1}, {"m_roundIndex", 481}};
    std::ofstream(Engine::DataDirectory::File("QuarroSave.save")) << record.dump();
}

void RunEndingFrames(benchmark::State& state, bool waitForTheDisk) {
    Engine::Runtime runtime;
    // On the real disk, not in a memory file system: the fsync is the cost in question.
    const auto data = std::filesystem::current_path() / "quarro-save-bench";
    Bench::PrepareShippedGame("quarro-save-bench");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine::DataDirectory::SetOverride(data);
    WriteLongHistory();
    Bench::LoadMainScene(runtime);
    for (int i = 0; i < 30; ++i) runtime.Step();
    const Quarro::StandardSaveData* record = Quarro::GameManager::RunRecord();
    if (!record || record->Levels().size() < 12) {
        state.SkipWithError("the long history was not loaded");
        return;
    }
    auto* onFinish = VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>();
    using Clock = std::chrono::steady_clock;
    Clock::duration ending{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        onFinish->Invoke({Status::LOST, 17.25f});
        if (waitForTheDisk) VantorTools::Core::Save::SerializationManager::WaitForPendingWrites();
        ending += Clock::now() - start;
        runtime.Step();
        state.PauseTiming();
        // Each run's end finds the disk idle, as it would after a run of several seconds.
        VantorTools::Core::Save::SerializationManager::WaitForPendingWrites();
        state.ResumeTiming();
    }
    // The run's end alone (record, save, analytics), without the rest of the frame.
    state.counters["end_us"] = std::chrono::duration<double, std::micro>(ending).count() / state.iterations();
    state.counters["record_bytes"] =
        static_cast<double>(std::filesystem::file_size(Engine::DataDirectory::File("QuarroSave.save")));
    std::filesystem::remove_all(data);
}

void BM_RunEndingFrame(benchmark::State& state) { RunEndingFrames(state, false); }
void BM_RunEndingFrameWaitingForTheDisk(benchmark::State& state) { RunEndingFrames(state, true); }

BENCHMARK(BM_RunEndingFrame)->Iterations(200)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunEndingFrameWaitingForTheDisk)
    ->Iterations(200)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
