// Rendering the demo course at phone resolution on whatever GL the machine has (Mesa's software renderer on
// the build machines). Real time is what a frame costs: the software renderer works on its own threads.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Screen.h"
#include "engine/Render/PngWriter.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Window.h"

namespace {

const std::string kAssets = QUARRO_RENDER_DEMO_ASSETS;

struct Demo {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::RenderService* service = nullptr;

    bool Open(int samples) {
        Engine::Log::SetSinkLevel(Engine::LogType::Warning);
        Engine::WindowOptions options;
        options.offscreen = true;
        window = Engine::Window::Open(options);
        if (!window) return false;
        runtime = std::make_unique<Engine::Runtime>();
        Engine::Screen::SetResolution(window->PixelWidth(), window->PixelHeight());
        Engine::AssetDatabase::SetRoot(kAssets);
        service = &runtime->Service<Engine::RenderService>();
        if (!service->Attach(*window, samples)) return false;
        const Engine::SceneId scene = runtime->CreateScene("RenderDemo");
        runtime->SetActiveScene(scene);
        return !Engine::SceneFile::LoadFile(kAssets + "/scenes/RenderDemo.scene.json", scene).roots.empty();
    }
    ~Demo() {
        runtime.reset();  // frees the renderer and the loaded assets while the context lives
        window.reset();
    }
};

// One whole frame of the runtime, rendering included, waited for to the last pixel.
void BM_DemoFrame(benchmark::State& state) {
    Demo demo;
    if (!demo.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    for (int i = 0; i < 5; ++i) demo.runtime->Step();  // shaders compiled, buffers sized
    glFinish();
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        demo.runtime->Step();
        glFinish();
    }
    // All threads of the process: the software renderer's workers included.
    const double processMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["process_cpu_ms"] = processMs / static_cast<double>(state.iterations());
    state.counters["meshes"] = demo.service->Stats().meshesDrawn;
    state.counters["draws"] = demo.service->Stats().drawCalls;
    state.SetLabel(std::to_string(Engine::Screen::Width()) + "x" + std::to_string(Engine::Screen::Height()) + " " +
                   std::to_string(state.range(0)) + "x samples");
}
BENCHMARK(BM_DemoFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The CPU side alone: gathering and posing what to draw.
void BM_GatherDemoScene(benchmark::State& state) {
    Demo demo;
    if (!demo.Open(1)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Engine::RenderQueue queue;
    Engine::AnimatorPose poses;
    for (auto _ : state) {
        queue.Gather(*demo.runtime, poses, 1.0f / 60.0f);
        benchmark::DoNotOptimize(queue.MeshCount());
    }
    state.counters["meshes"] = queue.MeshCount();
}
BENCHMARK(BM_GatherDemoScene)->Unit(benchmark::kMicrosecond);

// A screenshot: reading the picture back and writing the PNG.
void BM_Screenshot(benchmark::State& state) {
    Demo demo;
    if (!demo.Open(1)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    demo.runtime->Step();
    const std::string path = "/tmp/quarro-render-bench.png";
    for (auto _ : state) {
        if (!demo.service->SaveScreenshot(path)) state.SkipWithError("cannot write the screenshot");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
