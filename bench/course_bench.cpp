// The course workload: one simulated frame of a runner course, the same work another engine can run, so the
// two figures can be set side by side. 30 ground boxes under a navigation surface, 200 enemy capsules and 500
// item triggers; a runner moving at 10 units/s with z = 3 sin(t) snaps to the navigation mesh, makes one box
// and one sphere query, and passes items through the trigger machinery. Prints the median cost per frame over
// 6,000 frames (after 60 warm-up frames) for 3 runs, the query counts, the peak memory and the time from the
// start of main to the first frame.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"

using namespace Engine;

namespace {

// Builds the same seeded course three times, each in its own Runtime, and steps it without
// drawing. Runner does the measured queries in its Update and tallies them in a Counts owned by
// the run's result, which Run clears after warm-up and main prints. The order inside a run
// matters: the ground has to exist before the navigation mesh is built, and the mesh before Runner
// first snaps to it. Navigation data is reached through static calls, so a run removes it before
// the next one begins.
constexpr int kGroundLayer = 11;
constexpr int kEnemyLayer = 9;
constexpr int kItemLayer = 10;
constexpr int kPlayerLayer = 8;
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 6000;

struct Counts {
    long boxHits = 0;
    long sphereHits = 0;
    long itemEntries = 0;
};

// Update dereferences counts without a check, so it must be set before the first step; BuildCourse
// does so as it adds the component. The hits buffer is shared by both queries, and their return
// values are what is tallied.
class Runner final : public Component {
public:
    Counts* counts = nullptr;
    double t = 0.0;
    std::vector<Collider*> hits;

    void Update() override {
        const float dt = Time::DeltaTime();
        t += dt;
        Transform& transform = GetTransform();
        Vector3 candidate = transform.Position();
        candidate.x += 10.0f * dt;
        // Past the end of the course the runner starts again at 0.5, so a long run keeps meeting
        // enemies and items.
        if (candidate.x > 300.0f) candidate.x = 0.5f;
        candidate.z = 3.0f * static_cast<float>(std::sin(t));
        // The narrow search is tried first and the wider one is made only when it fails. If both
        // fail the runner stays where it was, while t still advances, so the next frame tries a
        // different z.
        auto snapped = NavMesh::SamplePosition(candidate, 0.3f);
        if (!snapped) snapped = NavMesh::SamplePosition(candidate, 4.0f);
        if (snapped) transform.SetPosition(snapped->position);
        const Vector3 position = transform.Position();
        // The centre lies 0.5 ahead and the half extent in x is 0.5, so the box reaches from the
        // runner's position to 1 unit in front. Ground counts as a hit here as well as enemies.
        counts->boxHits += static_cast<long>(Physics::OverlapBoxNonAlloc(
            position + Vector3(0.5f, 0.0f, 0.0f), {0.5f, 0.5f, 2.0f}, Quaternion(1, 0, 0, 0), hits,
            LayerMask::FromLayer(kGroundLayer).With(kEnemyLayer)));
        counts->sphereHits +=
            static_cast<long>(Physics::OverlapSphereNonAlloc(position, 2.0f, hits, LayerMask::FromLayer(kEnemyLayer)));
    }
    void OnTriggerEnter(Collider&) override { ++counts->itemEntries; }
};

void BuildCourse(Counts& counts) {
    // A fixed seed gives all three runs the same layout. Enemies draw from the sequence before
    // items, so an extra draw or another enemy would shift every item.
    Random::InitState(7);
    auto& root = SceneObject::Create("ChunkRoot");
    auto& surface = root.AddComponent<NavMeshSurface>();
    surface.SetLayers(LayerMask::FromLayer(kGroundLayer));
    for (int i = 0; i < 30; ++i) {
        auto& chunk = SceneObject::Create("Chunk", &root.GetTransform());
        chunk.SetLayer(kGroundLayer);
        // Chunk i spans x from 10i to 10i + 10: chunk 0 covers 0 to 10 and chunk 29 covers 290 to
        // 300, without gaps. A centre at -0.5 and a height of 1 put the top at y = 0.
        chunk.GetTransform().SetLocalPosition({i * 10.0f + 5.0f, -0.5f, 0.0f});
        chunk.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    }
    for (int i = 0; i < 200; ++i) {
        auto& enemy = SceneObject::Create("Enemy");
        enemy.SetLayer(kEnemyLayer);
        enemy.GetTransform().SetPosition({Random::Range(0.0f, 300.0f), 1.0f, Random::Range(-4.0f, 4.0f)});
        auto& capsule = enemy.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(1.0f);
    }
    for (int i = 0; i < 500; ++i) {
        auto& item = SceneObject::Create("Item");
        item.SetLayer(kItemLayer);
        item.GetTransform().SetPosition({Random::Range(0.0f, 300.0f), 0.5f, Random::Range(-4.0f, 4.0f)});
        auto& sphere = item.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetTrigger(true);
    }
    surface.BuildNavMesh();
    auto& player = SceneObject::Create("Player");
    player.SetLayer(kPlayerLayer);
    player.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    player.AddComponent<Rigidbody>();
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2.0f);
    // Raised by half the height, since the object's own position is the point snapped to the
    // ground.
    capsule.SetCenter({0, 1, 0});
    player.AddComponent<Runner>().counts = &counts;
}

struct RunResult {
    double medianMicroseconds = 0.0;
    Counts counts;
    double firstFrameMilliseconds = 0.0;
};

RunResult Run(std::chrono::steady_clock::time_point since) {
    RunResult result;
    Runtime runtime;
    // Runner keeps a pointer into result, which is declared before runtime and so outlives it.
    BuildCourse(result.counts);
    runtime.Step();
    result.firstFrameMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    // Starts at 1 because the step timed above was the first warm-up frame.
    for (int i = 1; i < kWarmUpFrames; ++i) runtime.Step();
    // Cleared in place, so Runner's pointer stays valid and the totals cover just the measured
    // frames.
    result.counts = {};
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // A full sort is not needed: this puts the right value at index 3,000, the upper of the two
    // middle ones among 6,000.
    std::nth_element(frames.begin(), frames.begin() + kFrames / 2, frames.end());
    result.medianMicroseconds = frames[kFrames / 2];
    NavMesh::RemoveAllData();
    return result;
}

}  // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    Log::SetStandardErrorEnabled(false);
    std::vector<RunResult> runs;
    // The first run is timed from the start of main, later ones from their own start; only the
    // first run's figure is printed.
    for (int i = 0; i < 3; ++i) runs.push_back(Run(i == 0 ? start : std::chrono::steady_clock::now()));
    std::vector<double> medians;
    for (const RunResult& run : runs) medians.push_back(run.medianMicroseconds);
    std::sort(medians.begin(), medians.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // With three sorted medians, index 1 is the middle one, so a single slow run does not move the
    // headline figure.
    std::printf("course workload: median %.2f us per frame (runs: %.2f, %.2f, %.2f us)\n", medians[1],
                runs[0].medianMicroseconds, runs[1].medianMicroseconds, runs[2].medianMicroseconds);
    std::printf("per %d frames: %ld box hits, %ld sphere hits, %ld item entries\n", kFrames, runs[0].counts.boxHits,
                runs[0].counts.sphereHits, runs[0].counts.itemEntries);
    // Linux reports ru_maxrss in kilobytes, so 51,200 prints as 50.0. It is the peak of the whole
    // process, across all three runs.
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("first frame: %.1f ms after the start of main\n", runs[0].firstFrameMilliseconds);
    return 0;
}
