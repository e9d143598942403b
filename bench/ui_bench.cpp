// The UI's cost in a frame: five screen canvases of about twenty elements each (panels, icons, labels,
// buttons, a progress bar), one canvas group fading, a finger held on the screen and hit-tested, and the
// draw list rebuilt. The whole-frame benchmark is the UI work of one frame: the layout passes, the event
// system and the draw list (the runtime's other phases have nothing to do here).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/UIDrawList.h"

namespace {

using namespace Engine;

RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject& object = SceneObject::Create(name, &parent);
    RectTransform& rect = object.UseTransform<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

struct Screens {
    CanvasGroup* fading = nullptr;
    Slider* progress = nullptr;
};

// One menu: a panel, a title, a row of icons with counts, two buttons and a progress bar: 20 elements.
void BuildMenu(int index, Screens& screens) {
    SceneObject& root = SceneObject::Create("Menu" + std::to_string(index));
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(index);
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUIScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({946.0f, 2048.0f});
    scaler.SetMatchWidthOrHeight(0.75f);
    root.AddComponent<GraphicRaycaster>();
    Transform& top = canvas.GetTransform();

    RectTransform& body = Rect("Body", top, {0.5f, 0.5f}, {0, 0}, {900, 1400});
    CanvasGroup& group = body.Owner().AddComponent<CanvasGroup>();
    if (index == 2) screens.fading = &group;
    Image& panel = body.Owner().AddComponent<Image>();
    panel.SetSprite(AssetDatabase::Load<Sprite>("RoundedPanelSprite"));
    panel.SetType(ImageType::Sliced);
    panel.SetColor(Color(0.1f, 0.1f, 0.2f, 0.8f));

    Label& title = Rect("Title", body, {0.5f, 1.0f}, {0, -120}, {800, 160}).Owner().AddComponent<Label>();
    title.SetText("<size=90>LEVEL</size> " + std::to_string(12 + index));
    title.SetAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < 4; ++i) {
        RectTransform& slot = Rect("Slot", body, {0.5f, 0.5f}, {-300.0f + 200.0f * static_cast<float>(i), 200.0f}, {160, 160});
        slot.Owner().AddComponent<Image>().SetSprite(AssetDatabase::Load<Sprite>("CircleSprite"));
        Image& icon = Rect("Icon", slot, {0.5f, 0.5f}, {0, 0}, {100, 100}).Owner().AddComponent<Image>();
        icon.SetSprite(AssetDatabase::Load<Sprite>(i % 2 ? "SwordSprite" : "ShieldSprite"));
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        Label& count = Rect("Count", slot, {0.5f, 0.0f}, {0, -30}, {160, 50}).Owner().AddComponent<Label>();
        count.SetText("+" + std::to_string(i + 1));
        count.SetFontSize(32.0f);
        count.SetAlignment(TextAnchor::MiddleCenter);
        count.SetRaycastTarget(false);
    }
    for (int i = 0; i < 2; ++i) {
        RectTransform& rect = Rect(i ? "Restart" : "Next", body, {0.5f, 0.0f}, {i ? 220.0f : -220.0f, 200.0f}, {360, 140});
        Image& image = rect.Owner().AddComponent<Image>();
        image.SetColor(i ? Color(0.8f, 0.3f, 0.2f) : Color(0.2f, 0.7f, 0.3f));
        rect.Owner().AddComponent<Button>();
        Label& text = Rect("Text", rect, {0.5f, 0.5f}, {0, 0}, {340, 120}).Owner().AddComponent<Label>();
        text.SetText(i ? "RESTART" : "NEXT");
        text.SetAlignment(TextAnchor::MiddleCenter);
    }
    RectTransform& bar = Rect("Progress", body, {0.5f, 0.5f}, {0, -200}, {700, 40});
    bar.Owner().AddComponent<Image>().SetColor(Color(0.2f, 0.2f, 0.2f));
    Slider& slider = bar.Owner().AddComponent<Slider>();
    RectTransform& fill = Rect("Fill", bar, {0, 0}, {0, 0}, {0, 0});
    fill.Owner().AddComponent<Image>().SetColor(Color(1.0f, 0.8f, 0.2f));
    fill.SetSizeDelta({0, 0});
    slider.SetFillRect(&fill);
    if (index == 0) screens.progress = &slider;
}

class UIScene {
public:
    UIScene() {
        Log::SetStandardErrorEnabled(false);
        Screen::ResetToDefaults();
        AssetDatabase::SetRoot(QUARRO_BENCH_ASSETS);
        touches = &runtime.Service<InputService>().AddSource<ScriptedTouchSource>();
        for (int i = 0; i < 5; ++i) BuildMenu(i, screens);
        touches->Down(0, {300.0f, 700.0f});
        for (int i = 0; i < 3; ++i) Frame();
    }
    ~UIScene() { Log::SetStandardErrorEnabled(true); }

    void Frame() {
        ++frame;
        screens.fading->SetAlpha(0.5f + 0.5f * static_cast<float>(frame % 60) / 60.0f);
        screens.progress->SetValue(static_cast<float>(frame % 100) / 100.0f);
        runtime.Step();
        UI::BuildDrawList(runtime, list);
    }

    Runtime runtime;
    ScriptedTouchSource* touches = nullptr;
    Screens screens;
    UIDrawList list;
    int frame = 0;
};

void BM_UIFrame(benchmark::State& state) {
    UIScene scene;
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(scene.list.quads.size());
    state.counters["layers"] = static_cast<double>(scene.list.layers.size());
    state.counters["over_ui"] = scene.runtime.Service<EventSystem>().IsPointerOverUI(0) ? 1 : 0;
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

void BM_LayoutPass(benchmark::State& state) {
    UIScene scene;
    CanvasService& canvases = scene.runtime.Service<CanvasService>();
    for (auto _ : state) {
        scene.screens.fading->SetAlpha(0.5f);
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
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTop({300.0f, 700.0f}));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
