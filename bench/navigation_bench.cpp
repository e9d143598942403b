// Building the navigation mesh of a level's course and the per-frame snap of the runner onto it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshBuilder.h"

namespace {

using namespace Engine;

// 30 walkable boxes, 10 x 1 x 10 with their tops at y = 0: x 0..300, z -5..5.
std::vector<NavMeshSource> Course() {
    std::vector<NavMeshSource> sources;
    for (int i = 0; i < 30; ++i) {
        sources.push_back(NavMeshSource::Box({5.0f + 10.0f * static_cast<float>(i), -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}));
    }
    return sources;
}

NavMeshBuildSettings Settings(float radius) {
    NavMeshBuildSettings settings;
    settings.agentRadius = radius;
    return settings;
}

void BM_BuildCourse(benchmark::State& state) {
    const auto sources = Course();
    const NavMeshBuildSettings settings = Settings(static_cast<float>(state.range(0)) / 10.0f);
    for (auto _ : state) {
        auto result = NavMeshBuilder::Build(sources, settings);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.data);
    }
}
BENCHMARK(BM_BuildCourse)->ArgName("radiusx10")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The runner's candidate positions along the course: mostly on it, some beside or above it.
std::vector<Vector3> Candidates() {
    std::vector<Vector3> points;
    for (int i = 0; i < 1024; ++i) {
        const float x = 0.29f * static_cast<float>(i);
        const float z = static_cast<float>(i % 13) - 6.0f;  // -6 .. 6: a few beyond the edges
        const float y = 0.05f * static_cast<float>(i % 7);  // 0 .. 0.3 above the top
        points.emplace_back(x, y, z);
    }
    return points;
}

void BM_SamplePosition(benchmark::State& state) {
    const auto built = NavMeshBuilder::Build(Course(), Settings(0.0f));
    if (!built) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    NavMesh::RemoveAllData();
    NavMesh::AddData(built.data);
    const float maxDistance = static_cast<float>(state.range(0)) / 10.0f;
    const auto points = Candidates();
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto hit = NavMesh::SamplePosition(points[i], maxDistance);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % points.size();
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
    NavMesh::RemoveAllData();
}
BENCHMARK(BM_SamplePosition)->ArgName("maxDistancex10")->Arg(3)->Arg(40)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
