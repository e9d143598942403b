// One frame of many running tweens; the budget is 0.5 ms for 10,000 float or Vector3 tweens.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/TweenService.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

// Counts heap allocations, to show that playing tweens allocates nothing per frame. GCC takes the free()
// of a replaced operator delete for a mismatch with the operator new it sees inlined; it is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr float kLongTime = 1e6f;  // long enough that nothing completes while measuring

struct Setup {
    Setup() {
        Log::SetStandardErrorEnabled(false);
        runtime = std::make_unique<Runtime>();
    }
    ~Setup() {
        runtime.reset();
        Log::SetStandardErrorEnabled(true);
    }
    // Frames of the whole runtime: tweens are the only work in them.
    void Frames(benchmark::State& state) {
        runtime->Step();  // the frame the tweens were made in
        for (auto _ : state) runtime->Step();
        state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
        // The tween update alone (the rest of a frame is the runtime's).
        TweenService& service = runtime->Service<TweenService>();
        const long before = g_allocations.load();
        for (int i = 0; i < 10; ++i) service.Update(1.0f / 60.0f, 1.0f / 60.0f);
        state.counters["tween allocs/frame"] = static_cast<double>(g_allocations.load() - before) / 10.0;
    }
    std::unique_ptr<Runtime> runtime;
};

void FloatTweens(benchmark::State& state) {
    Setup setup;
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    for (float& value : values) {
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, kLongTime);
    }
    setup.Frames(state);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Vector3Tweens(benchmark::State& state) {
    Setup setup;
    std::vector<Vector3> values(static_cast<size_t>(state.range(0)), Vector3(0.0f));
    for (Vector3& value : values) {
        Tweens::To([&value] { return value; }, [&value](Vector3 v) { value = v; }, Vector3(1.0f, 2.0f, 3.0f), kLongTime)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    setup.Frames(state);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(Vector3Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves of transforms tied to their objects: the handle checks and the transform's own work included.
void TransformMoves(benchmark::State& state) {
    Setup setup;
    for (int i = 0; i < state.range(0); ++i) {
        Transform& transform = SceneObject::Create("moved").GetTransform();
        Tweens::Move(transform, Vector3(1.0f, 2.0f, 3.0f), kLongTime);
    }
    setup.Frames(state);
}
BENCHMARK(TransformMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sequences of two nested tweens and a callback each.
void Sequences(benchmark::State& state) {
    Setup setup;
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    for (float& value : values) {
        auto get = [&value] { return value; };
        auto set = [&value](float v) { value = v; };
        Tweens::NewSequence()
            .Append(Tweens::To(get, set, 1.0f, kLongTime))
            .AppendCallback([] {})
            .Append(Tweens::To(get, set, 0.0f, kLongTime));
    }
    setup.Frames(state);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(Sequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making, playing one frame of, and killing short tweens: the cost of churn.
void MakeAndKill(benchmark::State& state) {
    Setup setup;
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    for (auto _ : state) {
        for (float& value : values) {
            Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5f);
        }
        setup.runtime->Step();
        Tweens::KillAll();
        setup.runtime->Step();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(MakeAndKill)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
