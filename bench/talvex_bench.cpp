// The debug inspector's panel over 40 components with five marked fields each (200 agents: sliders, counters,
// number boxes, switches): a refresh (the scan, the groups and agents made from their templates), the agents'
// per-frame ticks with the panel shown, and a whole frame of that scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "VantorTools/Talvex/Agent.h"
#include "VantorTools/Talvex/Command.h"
#include "VantorTools/Talvex/Minion.h"
#include "VantorTools/Talvex/TalvexGUI.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Screen.h"
#include "engine/Reflection/Registration.h"

namespace {

struct Knobs : Engine::Component {
    float speed = 2.0f;
    float weight = 1.5f;
    int count = 4;
    int width = 50;
    bool on = true;
};

}  // namespace

ENGINE_REGISTER(Knobs) {
    using VantorTools::Talvex::Command;
    constexpr const char* command = Command::AttributeName;
    type.Field("speed", &Knobs::speed).Attr(command, Command(0.0f, 10.0f));
    type.Field("weight", &Knobs::weight).Attr(command, Command("kilograms"));
    type.Field("count", &Knobs::count).Attr(command, Command(1));
    type.Field("width", &Knobs::width).Attr(command, Command(10, 200));
    type.Field("on", &Knobs::on).Attr(command, Command());
}

namespace {

using namespace Engine;
using VantorTools::Talvex::TalvexGUI;

constexpr int kComponents = 40;

class InspectorScene {
public:
    InspectorScene() {
        Log::SetStandardErrorEnabled(false);
        Screen::ResetToDefaults();
        AssetDatabase::SetRoot(QUARRO_BENCH_ASSETS);
        for (int i = 0; i < kComponents; ++i) {
            Knobs& knobs = SceneObject::Create("Knobs " + std::to_string(i)).AddComponent<Knobs>();
            knobs.speed = static_cast<float>(i % 10);
            knobs.width = 10 + i;
            all.push_back(&knobs);
        }
        if (const Prefab* panel = AssetDatabase::LoadPrefab("TalvexPanel")) {
            gui = Instantiate(*panel)->GetComponent<TalvexGUI>();
        }
        runtime.Step();
        gui->Show();
        for (int i = 0; i < 3; ++i) runtime.Step();
    }
    ~InspectorScene() { Log::SetStandardErrorEnabled(true); }

    std::vector<VantorTools::Talvex::Agent*> Agents() const {
        std::vector<VantorTools::Talvex::Agent*> agents;
        for (const auto& minion : gui->Minions()) {
            for (const auto& agent : minion->agents) agents.push_back(agent.Get());
        }
        return agents;
    }

    Runtime runtime;
    TalvexGUI* gui = nullptr;
    std::vector<Knobs*> all;
};

void BM_Refresh(benchmark::State& state) {
    InspectorScene scene;
    for (auto _ : state) {
        scene.gui->Refresh();
        state.PauseTiming();
        scene.runtime.Step();  // the old groups go at the end of a frame
        state.ResumeTiming();
    }
    state.counters["agents"] = static_cast<double>(scene.Agents().size());
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

void BM_TickAgents(benchmark::State& state) {
    InspectorScene scene;
    const auto agents = scene.Agents();
    int frame = 0;
    for (auto _ : state) {
        // The fields move as a game would move them, so the labels have new text to show.
        ++frame;
        for (Knobs* knobs : scene.all) knobs->width = 10 + frame % 190;
        for (auto* agent : agents) agent->Tick();
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_TickAgents)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPanelShown(benchmark::State& state) {
    InspectorScene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Knobs* knobs : scene.all) knobs->width = 10 + frame % 190;
        scene.runtime.Step();
    }
}
BENCHMARK(BM_FrameWithPanelShown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
