/*
 * Builds a small UI tree for InputExample, then checks what the component shows and logs as
 * scripted fingers move. Spawn wires a panel template with text labels, a container and a marker
 * into the component, and Texts reads the labels of the live panel that belongs to a finger. The
 * tests follow a panel from touch to release, count the visible markers after a tap, and look for
 * the swipe message in the log.
 */
#include <gtest/gtest.h>

#include "TouchFixture.h"
#include "VantorTools/TouchInput/InputExample.h"
#include "engine/UI/Label.h"

using VantorTools::TouchInput::InputExample;

namespace {

class InputExampleTest : public Testing::TouchFixture {
protected:
    InputExample& Spawn() {
        SpawnHandler();
        Engine::SceneObject& root = runtime->CreateObject("Example");
        root.UseTransform<Engine::RectTransform>();
        Engine::SceneObject& panel = runtime->CreateObject("Panel", &root.GetTransform());
        auto& panelRect = panel.UseTransform<Engine::RectTransform>();
        // The order of creation matters: Texts reads the labels back by child index 0 to 3.
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& child = runtime->CreateObject("Text" + std::to_string(i), &panel.GetTransform());
            child.UseTransform<Engine::RectTransform>();
            child.AddComponent<Engine::Label>();
        }
        // The template and the marker start inactive, so neither is on show before a touch.
        panel.SetActive(false);
        Engine::SceneObject& marker = runtime->CreateObject("Marker", &root.GetTransform());
        marker.SetActive(false);
        Engine::SceneObject& container = runtime->CreateObject("Container", &root.GetTransform());
        // The fields are set inside the batch so that they are filled in before the component's
        // creation step runs.
        runtime->BeginBatch();
        auto& example = root.AddComponent<InputExample>();
        example.inputPanel_template = &panelRect;
        example.container = &container.UseTransform<Engine::RectTransform>();
        example.tapdislay = &marker;
        runtime->EndBatch();
        return example;
    }
    std::vector<std::string> Texts(const InputExample& example, int id) {
        std::vector<std::string> texts;
        // The lookup throws when the finger has no panel, so call this only while the finger is
        // down.
        const Engine::RectTransform* panel = example.Panels().at(id).Get();
        for (int i = 0; i < 4; ++i) texts.push_back(panel->GetChild(i)->Owner().GetComponent<Engine::Label>()->Text());
        return texts;
    }
};

TEST_F(InputExampleTest, APanelFollowsEachFingerFromDownToUp) {
    InputExample& example = Spawn();
    touches->Down(0, {100, 100});
    Frame();
    ASSERT_EQ(example.Panels().count(0), 1u);
    EXPECT_EQ(Texts(example, 0), (std::vector<std::string>{"0", "False", "0.00", "0.00"}));
    touches->Move(0, {130, 140});
    Frames(3);
    const std::vector<std::string> held = Texts(example, 0);
    // The finger moved by (30, 40), a distance of 50 px. Three held frames of 1/60 s give the 0.05
    // below.
    EXPECT_EQ(held[2], "50.00");
    EXPECT_EQ(held[3], "0.05");
    // Taken before the release, to show that the reference reads as empty once the panel is gone.
    Engine::Ref<Engine::RectTransform> panel = example.Panels().at(0);
    touches->Up(0);
    Frames(2);
    EXPECT_TRUE(example.Panels().empty());
    EXPECT_FALSE(panel);
}

TEST_F(InputExampleTest, ATapFlashesTheMarkerAndASwipeIsLogged) {
    InputExample& example = Spawn();
    touches->Tap(0, {500, 500});
    Frames(2);
    auto markers = [&] {
        int count = 0;
        for (Engine::Transform* child : example.GetTransform().Children()) {
            // Matches any name that begins with "Marker", so copies with a longer name count too.
            // The inactive original matches by name but fails the active test.
            count += child->Owner().Name().rfind("Marker", 0) == 0 && child->Owner().ActiveSelf();
        }
        return count;
    };
    EXPECT_EQ(markers(), 1);
    // Seven frames are about 0.117 s, just past the 0.1 s the marker stays.
    Frames(7);
    EXPECT_EQ(markers(), 0) << "gone after 0.1 s";

    Drag(0, {100, 900}, {800, 900});
    EXPECT_TRUE(log.Contains("Swipe Detected! Direction : RIGHT, Angle : 90, Length : 700"))
        << log.Entries().back().message;
}

}  // namespace
