#pragma once
// The shipped inspector panel (the TalvexPanel prefab and its templates) in a headless runtime, and a
// small component whose marked members cover every kind of agent.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTools/Talvex/Agent.h"
#include "VantorTools/Talvex/Minion.h"
#include "VantorTools/Talvex/Settings.h"
#include "VantorTools/Talvex/TalvexGUI.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "support/DataFolderFixture.h"

namespace TalvexTests {

enum class Mood { Calm = 0, Angry = 2, Sleepy = 1 };

// Every kind of marked member, and one the inspector cannot edit.
struct Tunable : Engine::Component {
    int level = 5;                             // step 2: a counter
    int width = 50;                            // 10..200: a slider
    float speed = 1.5f;                        // a description only: an input field
    float weight = 2.0f;                       // 0..4: a slider
    float pace = 1.0f;                         // step 0.5: a counter
    int count = 3;                             // nothing but the mark: an input field
    bool on = true;                            // a toggle
    std::string title = "bob";                 // an input field
    Mood mood = Mood::Calm;                    // a drop-down
    Engine::Vector3 offset{1.0f, 2.0f, 3.0f};  // a vector
    Engine::Vector2 size{4.0f, 5.0f};          // a vector
    Engine::Color tint;                        // not editable
    int untouched = 7;                         // not marked

    std::vector<std::string> calls;
    void Hop(bool high, std::string word, float far) {
        calls.push_back(std::string(high ? "true" : "false") + "/" + word + "/" + std::to_string(far));
    }
    void Ping() { calls.push_back("ping"); }
};

// Only fields: its group goes when its agents do.
struct FieldsOnly : Engine::Component {
    float speed = 3.0f;
};

}  // namespace TalvexTests

namespace Testing {

class TalvexFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        touches = &runtime->Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
    }

    // The panel, started (its first refresh done), shown unless asked otherwise (hidden, its agents sleep),
    // and laid out.
    VantorTools::Talvex::TalvexGUI& LoadPanel(bool show = true) {
        const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab("TalvexPanel");
        EXPECT_NE(prefab, nullptr);
        Engine::SceneObject* panel = prefab ? Engine::Instantiate(*prefab) : nullptr;
        auto* gui = panel ? panel->GetComponent<VantorTools::Talvex::TalvexGUI>() : nullptr;
        EXPECT_NE(gui, nullptr);
        Steps(1);
        if (gui && show) gui->Show();
        Steps(2);
        return *gui;
    }

    template <typename T>
    T& Spawn(const std::string& name) {
        return Engine::SceneObject::Create(name).AddComponent<T>();
    }

    // The agent bound to a field of a component, among the panel's groups.
    template <typename T = VantorTools::Talvex::Agent>
    T* AgentFor(VantorTools::Talvex::TalvexGUI& gui, const Engine::Component& target, const std::string& field) {
        for (const auto& minion : gui.Minions()) {
            if (!minion) continue;
            for (const auto& agent : minion->agents) {
                if (agent && agent->target.Get() == &target && agent->field == field)
                    return dynamic_cast<T*>(agent.Get());
            }
        }
        return nullptr;
    }

    Engine::ScriptedTouchSource* touches = nullptr;
};

}  // namespace Testing
