// The collision world under a level's load: 2,000 colliders along a 300 x 10 course.
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Physics/PhysicsWorld.h"

namespace {

using namespace Engine;

// Counts heap allocations so the figures can show that warm queries and steps allocate nothing.
std::atomic<std::size_t> g_allocations{0};

constexpr float kCourseLength = 300.0f;
constexpr float kCourseHalfWidth = 5.0f;
constexpr int kGround = 11;

// The level: the ground, then crates and walls, coins and zones (static triggers), and `movers` capsules (the
// player, enemies, projectiles). A level of the game has a few dozen movers; the stress runs have hundreds.
class Course {
public:
    Course(int colliders, int moving, unsigned seed = 7u) : m_random(seed) {
        ColliderDesc ground;
        ground.shape = ColliderShape::Box({kCourseLength, 1, 2 * kCourseHalfWidth});
        ground.position = {kCourseLength / 2, -0.5f, 0};
        ground.layer = kGround;
        ground.isStatic = true;
        world.Add(ground);
        for (int i = 1; i < colliders; ++i) {
            ColliderDesc desc;
            desc.position = OnCourse();
            const int kind = i % 10;
            if (i <= moving) {  // enemies
                desc.shape = ColliderShape::Capsule(0.5f, 2);
                desc.layer = 9;
            } else if (kind < 5) {  // crates and walls
                desc.shape = ColliderShape::Box({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
                desc.rotation = glm::angleAxis(Uniform(0, 6.28f), Vectors::Up);
                desc.isStatic = true;
            } else if (kind < 9) {  // coins
                desc.shape = ColliderShape::Sphere(0.5f);
                desc.layer = 10;
                desc.isStatic = true;
                desc.isTrigger = true;
            } else {  // zones
                desc.shape = ColliderShape::Box({2, 2, 2});
                desc.layer = 12;
                desc.isStatic = true;
                desc.isTrigger = true;
            }
            const ColliderId id = world.Add(desc);
            if (!desc.isStatic) movers.push_back(id);
        }
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    Vector3 OnCourse() {
        return {Uniform(0, kCourseLength), Uniform(0.5f, 1.5f), Uniform(-kCourseHalfWidth, kCourseHalfWidth)};
    }
    std::vector<Vector3> Points(int count) {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i) points.push_back(OnCourse());
        return points;
    }

    // What a level's first second of play does to the broadphase: statics settle into their own tree and
    // the trees are rebalanced a little at every step.
    void Settle(int steps = 50) {
        std::vector<TriggerContact> contacts;
        for (int i = 0; i < steps; ++i) world.DetectTriggers(contacts);
    }

    PhysicsWorld world;
    std::vector<ColliderId> movers;

private:
    std::mt19937 m_random;
};

void ReportAllocations(benchmark::State& state, std::size_t before, double perIteration) {
    state.counters["allocs/op"] =
        static_cast<double>(g_allocations.load() - before) / (static_cast<double>(state.iterations()) * perIteration);
}

// (a) 1,000 overlap-sphere queries of radius 2 among 2,000 colliders, at random places along the course.
void BM_OverlapSphere_1000Queries(benchmark::State& state) {
    Course course(2000, static_cast<int>(state.range(0)));
    course.Settle();
    const std::vector<Vector3> centers = course.Points(1000);
    std::vector<ColliderId> found;
    found.reserve(256);
    std::size_t total = 0;
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        for (const Vector3& center : centers) {
            found.clear();
            total += course.world.OverlapSphere(center, 2.0f, found);
        }
        benchmark::DoNotOptimize(total);
    }
    ReportAllocations(state, before, 1000.0);
    state.counters["found/query"] = static_cast<double>(total) / (static_cast<double>(state.iterations()) * 1000.0);
}
BENCHMARK(BM_OverlapSphere_1000Queries)->ArgName("movers")->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

// (b) One fixed step: a capsule runs weaving down the course through 500 static sphere triggers.
void BM_DetectTriggers_500StaticTriggersOneCapsule(benchmark::State& state) {
    PhysicsWorld world;
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> along(0, kCourseLength);
    std::uniform_real_distribution<float> across(-kCourseHalfWidth, kCourseHalfWidth);
    for (int i = 0; i < 500; ++i) {
        ColliderDesc coin;
        coin.shape = ColliderShape::Sphere(0.5f);
        coin.position = {along(random), 1, across(random)};
        coin.isStatic = true;
        coin.isTrigger = true;
        world.Add(coin);
    }
    ColliderDesc runner;
    runner.shape = ColliderShape::Capsule(0.5f, 2);
    runner.position = {0, 1, 0};
    const ColliderId player = world.Add(runner);

    std::vector<TriggerContact> contacts;
    contacts.reserve(64);
    float x = 0;
    std::size_t events = 0;
    auto step = [&] {
        x += 0.2f;  // 10 m/s at 50 steps a second
        if (x > kCourseLength) x = 0;
        world.SetPose(player, {x, 1, 4.5f * std::sin(x * 0.1f)}, Quaternions::Identity, Vectors::One);
        world.DetectTriggers(contacts);
        events += contacts.size();
    };
    for (int i = 0; i < 2000; ++i) step();  // warm: every pair the run meets has been seen once
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(events);
    }
    ReportAllocations(state, before, 1.0);
}
BENCHMARK(BM_DetectTriggers_500StaticTriggersOneCapsule)->Unit(benchmark::kMicrosecond);

// One fixed step on the whole course with all its movers moving.
void BM_DetectTriggers_Course2000(benchmark::State& state) {
    Course course(2000, static_cast<int>(state.range(0)));
    std::vector<Vector3> homes;
    for (const ColliderId id : course.movers) {
        Vector3 min;
        Vector3 max;
        course.world.GetBounds(id, min, max);
        homes.push_back((min + max) * 0.5f);
    }
    std::vector<TriggerContact> contacts;
    contacts.reserve(1024);
    float t = 0;
    auto step = [&] {
        t += 0.02f;
        for (std::size_t i = 0; i < course.movers.size(); ++i) {
            const Vector3 offset(std::sin(t + static_cast<float>(i)) * 2.0f, 0,
                                 std::cos(t * 0.7f + static_cast<float>(i)));
            course.world.SetPose(course.movers[i], homes[i] + offset, Quaternions::Identity, Vectors::One);
        }
        course.world.DetectTriggers(contacts);
    };
    for (int i = 0; i < 500; ++i) step();
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(contacts.data());
    }
    ReportAllocations(state, before, 1.0);
}
BENCHMARK(BM_DetectTriggers_Course2000)->ArgName("movers")->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

// (c) One 1 x 1 x 4 box overlap among the 2,000.
void BM_OverlapBox_1x1x4(benchmark::State& state) {
    Course course(2000, 50);
    course.Settle();
    const std::vector<Vector3> centers = course.Points(1024);
    std::vector<ColliderId> found;
    found.reserve(256);
    std::size_t next = 0;
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        found.clear();
        course.world.OverlapBox(centers[next++ & 1023], {0.5f, 0.5f, 2}, Quaternions::Identity, found);
        benchmark::DoNotOptimize(found.data());
    }
    ReportAllocations(state, before, 1.0);
}
BENCHMARK(BM_OverlapBox_1x1x4)->Unit(benchmark::kMicrosecond);

// A static collider moved (a door, say), then a query: a move that keeps to its slabs is made in place.
void BM_OverlapSphere_AfterAStaticMoved(benchmark::State& state) {
    Course course(2000, 50);
    course.Settle();
    ColliderDesc door;
    door.shape = ColliderShape::Box({2, 3, 0.2f});
    door.position = {150, 1.5f, 0};
    door.isStatic = true;
    const ColliderId id = course.world.Add(door);
    std::vector<ColliderId> found;
    found.reserve(256);
    float y = 1.5f;
    for (auto _ : state) {
        y = y > 3.0f ? 1.5f : y + 0.01f;
        course.world.SetPose(id, {150, y, 0}, Quaternions::Identity, Vectors::One);
        found.clear();
        course.world.OverlapSphere({150, 1, 0}, 2.0f, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapSphere_AfterAStaticMoved)->Unit(benchmark::kMicrosecond);

// Casts for scale: a ground probe, a sphere cast ahead, and a ray down the whole course.
void BM_Raycast_GroundProbe2m(benchmark::State& state) {
    Course course(2000, 50);
    course.Settle();
    const std::vector<Vector3> origins = course.Points(1024);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(course.world.Raycast(origins[next++ & 1023], Vectors::Down, 2.0f));
    }
}
BENCHMARK(BM_Raycast_GroundProbe2m)->Unit(benchmark::kMicrosecond);

void BM_SphereCast_Ahead10m(benchmark::State& state) {
    Course course(2000, 50);
    course.Settle();
    const std::vector<Vector3> origins = course.Points(1024);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(course.world.SphereCast(origins[next++ & 1023], 0.5f, Vectors::Right, 10.0f));
    }
}
BENCHMARK(BM_SphereCast_Ahead10m)->Unit(benchmark::kMicrosecond);

void BM_Raycast_AlongTheCourse300m(benchmark::State& state) {
    Course course(2000, 50);
    course.Settle();
    const LayerMask ground = LayerMask::FromLayer(kGround);
    std::size_t next = 0;
    for (auto _ : state) {
        const float z = -4.5f + static_cast<float>(next++ % 10);
        // Skimming just above the ground, against it only: the ray visits the whole course and hits nothing.
        benchmark::DoNotOptimize(course.world.Raycast({0, 0.01f, z}, Vectors::Right, 300.0f, ground));
    }
}
BENCHMARK(BM_Raycast_AlongTheCourse300m)->Unit(benchmark::kMicrosecond);

}  // namespace

// Out of line, so that the compiler does not pair a new-expression with free() when it inlines a delete.
[[gnu::noinline]] static void* CountedAllocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] static void CountedRelease(void* memory) noexcept { std::free(memory); }

void* operator new(std::size_t size) {
    if (void* memory = CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { CountedRelease(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedRelease(memory); }

BENCHMARK_MAIN();
