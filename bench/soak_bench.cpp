// The soak: one launch of the real player that the autoplay bot drives through 1,000 runs, its resident
// memory sampled after run 100 and after run 1,000. A long session must not grow: every per-run structure
// (analytics events, level copies, the run record's work) is bounded or freed. Whole process, release build.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// VmRSS of a process in kilobytes; 0 when it cannot be read.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// How many "[Runs] run N ended" lines the log holds so far (it is flushed line by line).
int FinishedRuns(const std::filesystem::path& log) {
    std::ifstream in(log);
    int runs = 0;
    for (std::string line; std::getline(in, line);) runs += line.find("[Runs] run ") != std::string::npos;
    return runs;
}

void BM_SoakThousandAutoplayRuns(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "quarro-soak-bench";
    const auto log = data / "soak.log";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // One run more than measured: the player stops right after its last run, and the sample must come first.
        std::vector<std::string> arguments = {QUARRO_BENCH_PLAYER, "--headless",  "--autoplay", "--runs",    "1001",
                                              "--data-dir",        data.string(), "--log-file", log.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 01, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 01, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the player");
            return;
        }
        posix_spawn_file_actions_destroy(&actions);
        long after100 = 0;
        long after1000 = 0;
        // Polling the log is coarse (a run lasts some tens of milliseconds): the samples land within a run.
        for (int runs = 0; runs < 1000;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            runs = FinishedRuns(log);
            if (runs >= 100 && after100 == 0) after100 = ResidentKb(pid);
            if (runs >= 1000) after1000 = ResidentKb(pid);
            if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        if (after100 == 0 || after1000 == 0) {
            state.SkipWithError("the player stopped before its 1,000th run");
            return;
        }
        state.counters["rss_after_run_100_kb"] = static_cast<double>(after100);
        state.counters["rss_after_run_1000_kb"] = static_cast<double>(after1000);
        state.counters["growth_percent"] =
            100.0 * static_cast<double>(after1000 - after100) / static_cast<double>(after100);
    }
}
BENCHMARK(BM_SoakThousandAutoplayRuns)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
