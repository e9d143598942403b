// The UI's cost in a frame with the game's own screens: the Screens prefab (canvas, menu manager and the five
// screens it registers), the in-game bar filling, the finish gauge shown, the win screen always in the middle
// of a show or hide transition (its text typing after each show), a finger held on the screen and hit-tested,
// and the draw list rebuilt. The whole-frame benchmark is the UI work of one frame: the layout passes, the
// event system, the menus' routines and tweens, and the draw list (the runtime's other phases have nothing to
// do here).
#include <benchmark/benchmark.h>

#include "Menus/FinishMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/UIDrawList.h"

namespace {

using namespace Engine;
using VantorTools::Menus::MenuManager;

constexpr Vector2 kFinger{540.0f, 700.0f};

class UIScene {
public:
    UIScene() {
        Log::SetStandardErrorEnabled(false);
        Screen::ResetToDefaults();
        AssetDatabase::SetRoot(QUARRO_BENCH_ASSETS);
        touches = &runtime.Service<InputService>().AddSource<ScriptedTouchSource>();
        if (const Prefab* screens = AssetDatabase::LoadPrefab("Screens")) Instantiate(*screens);
        manager = MenuManager::Instance();
        inGame = manager->menuList.InGameMenu();
        win = manager->menuList.WinMenu();
        inGame->Show();
        manager->menuList.FinishMenu()->Show();
        touches->Down(0, kFinger);
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~UIScene() { Log::SetStandardErrorEnabled(true); }

    void Frame() {
        ++frame;
        inGame->UpdateProgression(static_cast<float>(frame % 100) / 100.0f);
        if (!manager->HasRunningTransition(*win)) {
            if (win->IsShownOrAlmost()) win->Hide();
            else win->Show();
            ++transitions;
        }
        runtime.Step();
        UI::BuildDrawList(runtime, list);
    }

    Runtime runtime;
    ScriptedTouchSource* touches = nullptr;
    MenuManager* manager = nullptr;
    Menus::InGameMenu* inGame = nullptr;
    Menus::WinMenu* win = nullptr;
    UIDrawList list;
    int frame = 0;
    int transitions = 0;
};

void BM_UIFrame(benchmark::State& state) {
    UIScene scene;
    const int before = scene.transitions;
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.list.quads.data());
    }
    state.counters["menus"] = static_cast<double>(scene.manager->MenusAsList().size());
    state.counters["quads"] = static_cast<double>(scene.list.quads.size());
    state.counters["layers"] = static_cast<double>(scene.list.layers.size());
    state.counters["transitions"] = static_cast<double>(scene.transitions - before);
    state.counters["over_ui"] = scene.runtime.Service<EventSystem>().IsPointerOverUI(0) ? 1 : 0;
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

void BM_LayoutPass(benchmark::State& state) {
    UIScene scene;
    CanvasService& canvases = scene.runtime.Service<CanvasService>();
    for (auto _ : state) {
        canvases.UpdateLayout();
        benchmark::DoNotOptimize(canvases.Items().data());
    }
    state.counters["graphics"] = static_cast<double>(canvases.Items().size());
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    UIScene scene;
    for (auto _ : state) {
        UI::BuildDrawList(scene.runtime, scene.list);
        benchmark::DoNotOptimize(scene.list.quads.data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    UIScene scene;
    const EventSystem& events = scene.runtime.Service<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTop(kFinger));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
