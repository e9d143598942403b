// The agents the panel makes for marked members, and how each one reads and writes its field.
#include <gtest/gtest.h>

#include "TalvexFixture.h"
#include "VantorTools/Talvex/CounterAgent.h"
#include "VantorTools/Talvex/DropAgent.h"
#include "VantorTools/Talvex/InputFieldAgent.h"
#include "VantorTools/Talvex/MethodAgent.h"
#include "VantorTools/Talvex/SliderAgent.h"
#include "VantorTools/Talvex/ToggleAgent.h"
#include "VantorTools/Talvex/VectorAgent.h"
#include "engine/UI/Canvas.h"

namespace {

using namespace VantorTools::Talvex;
using AgentsTest = Testing::TalvexFixture;

TEST_F(AgentsTest, EachMarkedFieldGetsTheAgentOfItsTypeAndCommand) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    // The predicate is a plain function pointer, which a lambda converts to only while it captures
    // nothing.
    struct Case {
        const char* field;
        bool (*is)(Agent*);
    };
    const Case cases[] = {
        {"level", [](Agent* a) { return dynamic_cast<CounterAgent*>(a) != nullptr; }},
        {"width", [](Agent* a) { return dynamic_cast<SliderAgent*>(a) != nullptr; }},
        {"speed", [](Agent* a) { return dynamic_cast<InputFieldAgent*>(a) != nullptr; }},
        {"weight", [](Agent* a) { return dynamic_cast<SliderAgent*>(a) != nullptr; }},
        {"pace", [](Agent* a) { return dynamic_cast<CounterAgent*>(a) != nullptr; }},
        {"count", [](Agent* a) { return dynamic_cast<InputFieldAgent*>(a) != nullptr; }},
        {"on", [](Agent* a) { return dynamic_cast<ToggleAgent*>(a) != nullptr; }},
        {"title", [](Agent* a) { return dynamic_cast<InputFieldAgent*>(a) != nullptr; }},
        {"mood", [](Agent* a) { return dynamic_cast<DropAgent*>(a) != nullptr; }},
        {"offset", [](Agent* a) { return dynamic_cast<VectorAgent*>(a) != nullptr; }},
        {"size", [](Agent* a) { return dynamic_cast<VectorAgent*>(a) != nullptr; }},
    };
    for (const Case& c : cases) {
        Agent* agent = AgentFor(gui, tunable, c.field);
        // A null agent ends the whole test here, before it is dereferenced below. The checks after
        // it only record a failure and name the field, so one wrong agent type does not hide the
        // next.
        ASSERT_NE(agent, nullptr) << c.field;
        EXPECT_TRUE(c.is(agent)) << c.field;
        EXPECT_EQ(agent->noon->Text(), c.field);
        EXPECT_TRUE(agent->watchButton->Owner().ActiveSelf()) << c.field;
    }
    // Both fields have no agent, but for different reasons: tint carries the mark and has a type
    // without an editor, which is logged below the error level, while untouched has no mark at
    // all.
    EXPECT_EQ(AgentFor(gui, tunable, "tint"), nullptr);
    EXPECT_EQ(AgentFor(gui, tunable, "untouched"), nullptr);
    EXPECT_TRUE(log.Contains("Color isn't supported (yet) in the Talvex inspector :("));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(AgentsTest, AnIntSliderFrom10To200MovedToTheMiddleWrites105AndFollowsTheField) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    auto* slider = AgentFor<SliderAgent>(gui, tunable, "width");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minText->Text(), "10");
    EXPECT_EQ(slider->maxText->Text(), "200");
    // The slider works in fractions of its range, so 0.5 gives 10 + 0.5 * (200 - 10) = 105. The
    // field and the text beside the slider must both take that value.
    slider->slider->SetValue(0.5f);
    EXPECT_EQ(tunable.width, 105);
    EXPECT_EQ(slider->currentText->Text(), "105");
    // Assigning the field directly goes round the agent, which picks the new value up on the next
    // step. 200 is the top of the range, so the fraction becomes 1.
    tunable.width = 200;
    Steps(1);
    EXPECT_FLOAT_EQ(slider->slider->Value(), 1.0f);
    // A finger on the slider: the field no longer pulls it.
    slider->OnPointerDown();
    // 10 would pull the slider down to 0 if it still followed the field. Staying at 1 shows that
    // the held pointer wins.
    tunable.width = 10;
    Steps(1);
    EXPECT_FLOAT_EQ(slider->slider->Value(), 1.0f);
}

TEST_F(AgentsTest, AFloatWithADescriptionIsAnInputFieldThatIgnoresTextThatIsNotANumber) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    auto* input = AgentFor<InputFieldAgent>(gui, tunable, "speed");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->input->Text(), "1.5");
    // In turn: a word, no text, a second decimal point, a decimal comma and a number beyond the
    // range of a double. Each must leave the field at 1.5, so a prefix that would parse, such as
    // the 1.5 of "1.5.2", is not enough.
    for (const char* bad : {"fast", "", "1.5.2", "2,5", "1e999"}) {
        input->input->SetText(bad);
        input->InputEdit();
        EXPECT_FLOAT_EQ(tunable.speed, 1.5f) << bad;
    }
    // Spaces around a number are accepted, unlike stray characters.
    input->input->SetText(" 2.25 ");
    input->InputEdit();
    EXPECT_FLOAT_EQ(tunable.speed, 2.25f);

    auto* count = AgentFor<InputFieldAgent>(gui, tunable, "count");
    ASSERT_NE(count, nullptr);
    // Text with a fraction is refused for an int field and 3 stays. This differs from Write, which
    // rounds a fractional number to an int.
    count->input->SetText("4.5");
    count->InputEdit();
    EXPECT_EQ(tunable.count, 3);
    count->input->SetText("-12");
    count->InputEdit();
    EXPECT_EQ(tunable.count, -12);

    // While the user types, the field does not overwrite the text.
    input->Select();
    // The text changes without InputEdit, so the field still holds 2.25. That is the value which
    // comes back on the first step after Deselect.
    input->input->SetText("9");
    Steps(1);
    EXPECT_EQ(input->input->Text(), "9");
    input->Deselect();
    Steps(1);
    EXPECT_EQ(input->input->Text(), "2.25");
}

TEST_F(AgentsTest, AnIntCounterWithStep2IsLabelledMinus2Plus2AndGoesFrom5To9InTwoPresses) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    auto* counter = AgentFor<CounterAgent>(gui, tunable, "level");
    ASSERT_NE(counter, nullptr);
    // The labels are made from the step in the field's mark, here Command(2), with the sign put in
    // front.
    EXPECT_EQ(counter->backwardText->Text(), "-2");
    EXPECT_EQ(counter->forwardText->Text(), "+2");
    // 5 + 2 + 2 = 9, and the one press backward further down gives 9 - 2 = 7.
    counter->forwardButton->Click();
    counter->forwardButton->Click();
    EXPECT_EQ(tunable.level, 9);
    EXPECT_EQ(counter->currentText->Text(), "9");
    counter->backwardButton->Click();
    EXPECT_EQ(tunable.level, 7);

    auto* pace = AgentFor<CounterAgent>(gui, tunable, "pace");
    ASSERT_NE(pace, nullptr);
    // A float step is printed without trailing zeros. One press backward then takes pace from 1.0
    // to 0.5.
    EXPECT_EQ(pace->forwardText->Text(), "+0.5");
    pace->backwardButton->Click();
    EXPECT_FLOAT_EQ(tunable.pace, 0.5f);
}

TEST_F(AgentsTest, WriteRoundsFloatsToEvenIntsAndPulsesOnlyForValuesThatAreNotTheEditsOwn) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    Agent* agent = AgentFor(gui, tunable, "count");
    ASSERT_NE(agent, nullptr);
    // A half goes to the even neighbour. 2.5 and -2.5 tell this apart from rounding halves away
    // from zero, which would give 3 and -3; 7.4 and 7.6 simply go to the nearest int.
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {7.4, 7}, {7.6, 8}};
    for (const auto& [written, expected] : cases) {
        agent->Write(written);
        EXPECT_EQ(tunable.count, expected) << written;
        // The agent remembers the rounded number that the field holds, not the one passed to
        // Write.
        EXPECT_EQ(agent->value, Engine::Json(expected));
    }
    // The writes above can leave a pulse running, so it has to end first. Otherwise the check
    // after Edit(5) could not tell an old pulse from a new one.
    Steps(30);
    ASSERT_FALSE(agent->sizeAnim->IsPlaying());
    agent->Edit(5);  // the edit's own value: no pulse
    EXPECT_FALSE(agent->sizeAnim->IsPlaying());
    // 5.5 lies halfway between 5 and 6 and goes to the even 6. The field then holds something
    // other than what the edit gave, and the pulse shows that.
    agent->Edit(5.5);  // rounded to a new value: a pulse
    EXPECT_TRUE(agent->sizeAnim->IsPlaying());
    EXPECT_EQ(tunable.count, 6);
}

TEST_F(AgentsTest, TogglesDropDownsAndVectorsEditTheirFields) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    auto* toggle = AgentFor<ToggleAgent>(gui, tunable, "on");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->niceToggle->value);
    toggle->niceToggle->OnPointerClick({});
    EXPECT_FALSE(tunable.on);

    auto* drop = AgentFor<DropAgent>(gui, tunable, "mood");
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->dropdown->Options().size(), 3u);
    // Ascending by value: Calm 0, Sleepy 1, Angry 2.
    EXPECT_EQ(drop->dropdown->Options()[1].text, "Sleepy");
    // The list's content is sized by its number of options: 300 for three, or 100 each.
    EXPECT_FLOAT_EQ(drop->content->Size().y, 300.0f);
    // SetValue takes a position in the list. The values of Mood run 0, 1, 2 without a gap, so
    // position 2 and the value of Angry are the same number here.
    drop->dropdown->SetValue(2);
    EXPECT_EQ(tunable.mood, TalvexTests::Mood::Angry);

    auto* offset = AgentFor<VectorAgent>(gui, tunable, "offset");
    ASSERT_NE(offset, nullptr);
    ASSERT_EQ(offset->count, 3);
    // Each component of the vector has its own input field, and index 1 is y. Editing it must keep
    // the others, so (1, 2, 3) becomes (1, 7, 3).
    offset->inputs[1]->input->SetText("7");
    offset->inputs[1]->InputEdit();
    EXPECT_EQ(tunable.offset, Engine::Vector3(1.0f, 7.0f, 3.0f));
    auto* size = AgentFor<VectorAgent>(gui, tunable, "size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->count, 2);
    // A vector agent has three inputs whatever its type; for a Vector2 the third is switched off
    // instead of being absent.
    EXPECT_FALSE(size->inputs[2]->Owner().ActiveSelf());
    size->inputs[0]->input->SetText("-1");
    size->inputs[0]->InputEdit();
    EXPECT_EQ(tunable.size, Engine::Vector2(-1.0f, 5.0f));
}

TEST_F(AgentsTest, AMethodWithoutDefaultsStartsWithFalseStringAndZeroAndRunsWithItsEditorsValues) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    auto* hop = AgentFor<MethodAgent>(gui, tunable, "Hop");
    ASSERT_NE(hop, nullptr);
    // One starting value for each parameter of Hop, in declaration order: bool, string, float. The
    // button passes these on when no editor has been touched.
    EXPECT_EQ(hop->parametorObjects, (std::vector<Engine::Json>{false, "string", 0.0}));
    EXPECT_EQ(hop->description, "jumps");
    Steps(1);
    // The sizes are the heading and paragraph sizes at the default settings size of 0.75, with the
    // description on a second line below the name.
    EXPECT_EQ(hop->noon->Text(), "<size=15.75>Hop</size>\n<size=9><color=#808080>jumps</size>");
    // The button comes after the three editors.
    EXPECT_EQ(hop->executeButton->GetTransform().GetSiblingIndex(), hop->GetTransform().ChildCount() - 1);
    hop->executeButton->Click();
    ASSERT_EQ(tunable.calls.size(), 1u);
    // Hop formats its float with std::to_string, which prints six decimals, so 0 reads 0.000000.
    EXPECT_EQ(tunable.calls[0], "false/string/0.000000");

    std::vector<Agent*> editors;
    // The editors are direct children of the method's agent. Children without an Agent, such as
    // the button, are passed over, and the children keep the parameter order that the indices
    // below depend on.
    for (Engine::Transform* child : hop->GetTransform().Children()) {
        if (auto* editor = child->Owner().GetComponent<Agent>(); editor && editor != hop) editors.push_back(editor);
    }
    ASSERT_EQ(editors.size(), 3u);
    for (Agent* editor : editors) EXPECT_TRUE(editor->linked);
    EXPECT_EQ(editors[1]->noon->Text(), "word");
    // The casts follow the parameter types of Hop: a toggle for high, input fields for word and
    // far. Editing them must not run the method, which the count of two calls after the second
    // press confirms.
    dynamic_cast<ToggleAgent*>(editors[0])->niceToggle->OnPointerClick({});
    auto* word = dynamic_cast<InputFieldAgent*>(editors[1]);
    word->input->SetText("up");
    word->InputEdit();
    auto* far = dynamic_cast<InputFieldAgent*>(editors[2]);
    far->input->SetText("2.5");
    far->InputEdit();
    Steps(2);  // linked editors without a target stay
    hop->executeButton->Click();
    ASSERT_EQ(tunable.calls.size(), 2u);
    EXPECT_EQ(tunable.calls[1], "true/up/2.500000");
}

TEST_F(AgentsTest, ADestroyedComponentLosesItsFieldAgentsAndItsGroupWithTheLastOne) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    auto& fields = Spawn<TalvexTests::FieldsOnly>("Fields");
    TalvexGUI& gui = LoadPanel();
    ASSERT_EQ(gui.Minions().size(), 2u);
    Agent* level = AgentFor(gui, tunable, "level");
    ASSERT_NE(level, nullptr);
    // A write just before the component goes must not keep its agent alive; below, no field agent
    // is left.
    level->Write(11);

    Engine::Destroy(tunable);
    Engine::Destroy(fields);
    // Agents and groups notice the loss while the runtime steps, so the panel is examined only
    // after a few steps.
    Steps(3);
    // The methods stay (they never remove themselves), so that group does; the other goes.
    ASSERT_EQ(gui.Minions().size(), 1u);
    const Minion& group = *gui.Minions()[0];
    ASSERT_EQ(group.agents.size(), 2u);
    for (const auto& agent : group.agents) EXPECT_NE(dynamic_cast<MethodAgent*>(agent.Get()), nullptr);
    // A gone target: pressing its method does nothing but say so.
    EXPECT_FALSE(dynamic_cast<MethodAgent*>(group.agents[1].Get())->Execute());
    // Agents keep the order in which the methods were registered, so index 1 is Ping, after Hop.
    // The message names the method.
    EXPECT_TRUE(log.Contains("[Talvex] Ping cannot run: its component is gone"));
}

TEST_F(AgentsTest, WatchFocusesTheAgentFullWidthAndUnWatchBringsThePanelBack) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    Agent* agent = AgentFor(gui, tunable, "weight");
    ASSERT_NE(agent, nullptr);
    agent->watchButton->Click();
    EXPECT_TRUE(gui.Focusing());
    EXPECT_FALSE(gui.IsShown());
    Engine::RectTransform& rect = *agent->self;
    // Watching takes the agent out of its group and hangs it directly under the panel, so it stays
    // in view while the rest is hidden.
    EXPECT_EQ(rect.Parent(), &gui.GetTransform());
    EXPECT_EQ(rect.Pivot(), Engine::Vector2(0.5f, 0.0f));
    // The anchors span the parent's bottom edge, so the width follows the parent, and the offsets
    // leave 25 at either side. On a parent 1000 wide the agent would be 950 wide, with its height
    // fixed at 200.
    EXPECT_EQ(rect.AnchorMin(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect.AnchorMax(), Engine::Vector2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 25.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -25.0f);
    EXPECT_FLOAT_EQ(rect.Size().y, 200.0f);
    // The same button now ends the focus, so it takes the closing icon and another colour.
    EXPECT_EQ(agent->watchButtonBack->GetColor(), gui.settings->back);
    EXPECT_EQ(agent->watchButtonIcon->GetSprite(), gui.settings->close.Get());

    gui.Toggle();  // while focused: nothing
    EXPECT_FALSE(gui.IsShown());
    EXPECT_TRUE(gui.Focusing());

    agent->watchButton->Click();
    EXPECT_FALSE(gui.Focusing());
    EXPECT_TRUE(gui.IsShown());
    // From here on the old agent may be destroyed, so agent and rect must not be dereferenced;
    // only the address is compared.
    Steps(2);
    // Showing rebuilt the groups: a new agent edits the field.
    Agent* rebuilt = AgentFor(gui, tunable, "weight");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, agent);
}

}  // namespace

namespace {

using namespace VantorTools::Talvex;
using AgentsTouchTest = Testing::TalvexFixture;

// The screen point at a fraction of a rectangle.
Engine::Vector2 At(const Engine::RectTransform& rect, Engine::Vector2 fraction) {
    // Layout has to be brought up to date first, or the rectangle could still be the one from
    // before the last change.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Rect r = rect.WorldRect();
    // For example, a rectangle starting at x = 100 and 400 wide gives x = 300 for the fraction
    // 0.5. The fraction (0, 0) is the corner with the smallest coordinates.
    return {r.x + r.width * fraction.x, r.y + r.height * fraction.y};
}

TEST_F(AgentsTouchTest, AFingerOnTheSliderHoldsItAgainstTheFieldAndWritesWhereItSlides) {
    // FieldsOnly marks speed with the range 0..10, so it gets a slider here, whereas speed of
    // Tunable has only a description and gets an input field.
    auto& tunable = Spawn<TalvexTests::FieldsOnly>("Fields");
    TalvexGUI& gui = LoadPanel();
    auto* slider = AgentFor<SliderAgent>(gui, tunable, "speed");
    ASSERT_NE(slider, nullptr);
    Engine::RectTransform& track = slider->slider->GetRectTransform();
    // Touches are scripted and take effect when the runtime steps, so each one is followed by a
    // step before anything is checked.
    touches->Down(0, At(track, {0.5f, 0.5f}));
    Steps(1);
    EXPECT_TRUE(slider->pointed);
    touches->Move(0, At(track, {1.0f, 0.5f}));
    Steps(1);
    // The finger is at the right end of the track, fraction 1 of 0..10, so the field receives 10.
    EXPECT_FLOAT_EQ(tunable.speed, 10.0f);
    touches->Up(0, At(track, {1.0f, 0.5f}));
    Steps(1);
    EXPECT_FALSE(slider->pointed);
}

}  // namespace
