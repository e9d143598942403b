// The engine core's costs: a frame of many updating objects, handle resolution, prefab instantiation and
// scene loading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"

namespace BenchSample {

// Times four engine paths with Spinner as the common component, so what a timed loop leaves out
// matters as much as what it holds. Two benchmarks create their objects in code; the other two
// take JSON from ObjectNode, whose field names reach Spinner through the registration below. A
// Runtime is built in each benchmark before any object is created or loaded, and teardown of
// loaded objects happens with the timer paused.
class Spinner : public Engine::Component {
public:
    float angle = 0.0f;
    float speed = 90.0f;
    int level = 1;
    Engine::Vector3 offset{0.0f};
    void Update() override { angle += speed * 0.016f; }
};

}  // namespace BenchSample

// These names must match the keys ObjectNode writes under "fields"; angle is not written there and
// keeps its default.
ENGINE_REGISTER(BenchSample::Spinner) {
    type.Field("angle", &BenchSample::Spinner::angle);
    type.Field("speed", &BenchSample::Spinner::speed);
    type.Field("level", &BenchSample::Spinner::level);
    type.Field("offset", &BenchSample::Spinner::offset);
}

namespace {

using Engine::Json;

// Child ids are id * 100 + i + 1, so node 1 with 19 children gets 101 to 119. Ids stay unique
// while roots are numbered up to 100 and have at most 100 children each.
Json ObjectNode(int id, int children) {
    Json node = {{"id", id},
                 {"name", "Object" + std::to_string(id)},
                 {"transform", {{"position", {id * 0.5, 0, 0}}, {"rotation", {0, 90, 0}}}},
                 {"components", Json::array({{{"type", "BenchSample::Spinner"},
                                              {"fields", {{"speed", 45}, {"level", id}, {"offset", {1, 2, 3}}}}}})}};
    Json list = Json::array();
    for (int i = 0; i < children; ++i) list.push_back(ObjectNode(id * 100 + i + 1, 0));
    node["children"] = list;
    return node;
}

void BM_FrameOf10000UpdatingObjects(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    Engine::Runtime runtime;
    for (int i = 0; i < 10000; ++i) Engine::SceneObject::Create("o").AddComponent<BenchSample::Spinner>();
    // An untimed first step keeps the new components' first frame out of the figure.
    runtime.Step();
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_FrameOf10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_ResolveRef(benchmark::State& state) {
    Engine::Runtime runtime;
    auto& spinner = Engine::SceneObject::Create("o").AddComponent<BenchSample::Spinner>();
    Engine::Ref<BenchSample::Spinner> handle(spinner);
    for (auto _ : state) {
        benchmark::DoNotOptimize(handle.Get());
        // Makes the compiler assume memory has changed, so the lookup cannot be hoisted out of the
        // loop.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResolveRef);

void BM_InstantiatePrefabOf20Objects(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    Engine::Runtime runtime;
    const Json prefab = ObjectNode(1, 19);
    for (auto _ : state) {
        Engine::SceneObject* object = Engine::SceneFile::Instantiate(prefab, "bench.prefab.json", nullptr);
        state.PauseTiming();
        // Destroyed at once, so that objects do not pile up from one iteration to the next.
        Engine::DestroyImmediate(*object);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePrefabOf20Objects)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    Json document = {{"name", "Bench"}, {"objects", Json::array()}};
    // 100 roots with 9 children each give the 1,000 objects.
    for (int i = 0; i < 100; ++i) document["objects"].push_back(ObjectNode(i + 1, 9));
    const std::string path = (std::filesystem::temp_directory_path() / "quarro-bench.scene.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first load.
    std::ofstream(path) << document.dump(1);
    Engine::Runtime runtime;
    for (auto _ : state) {
        const Engine::SceneId scene = runtime.CreateScene("Bench");
        const auto result = Engine::SceneFile::LoadFile(path, scene);
        benchmark::DoNotOptimize(result.roots.size());
        state.PauseTiming();
        runtime.UnloadScene(scene);
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
