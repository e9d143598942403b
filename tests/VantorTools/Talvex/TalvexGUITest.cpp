// The panel: its groups, showing and hiding, sizes, the log tab.
#include <gtest/gtest.h>

#include "TalvexFixture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GridLayoutGroup.h"

namespace {

using namespace VantorTools::Talvex;
using TalvexGUITest = Testing::TalvexFixture;

TEST_F(TalvexGUITest, WithoutMarkedComponentsThePanelShowsNoGroup) {
    // An object without a marked component makes no group, and the panel itself must still open.
    Engine::SceneObject::Create("Plain");
    TalvexGUI& gui = LoadPanel();
    EXPECT_TRUE(gui.Minions().empty());
    EXPECT_TRUE(gui.IsShown());
}

TEST_F(TalvexGUITest, TwoComponentsOfOneTypeGetAGroupEachTitledWithClassAndObject) {
    Spawn<TalvexTests::Tunable>("Left");
    Spawn<TalvexTests::Tunable>("Right");
    TalvexGUI& gui = LoadPanel();
    ASSERT_EQ(gui.Minions().size(), 2u);
    // The groups follow the order in which the objects were created. The title mixes paragraph
    // size 9 and heading size 15.75, which belong to the settings size 0.75.
    EXPECT_EQ(
        gui.Minions()[0]->title->Text(),
        "<size=9>Class </size><size=15.75><b>TalvexTests::Tunable</b></size><size=9> on </size><size=15.75><b>Left"
        "</b></size>");
    EXPECT_NE(gui.Minions()[1]->title->Text().find("<b>Right</b>"), std::string::npos);
    // Cells scale with the settings size: 400 * 0.75 = 300 by 200 * 0.75 = 150.
    EXPECT_EQ(gui.Minions()[0]->fieldLayout->CellSize(), Engine::Vector2(300.0f, 150.0f));
    // Each group holds its own component's agents: 2 methods and 11 fields.
    EXPECT_EQ(gui.Minions()[0]->agents.size(), 13u);
    // Two components of one type must not share a target, or an edit in one group would change the
    // other object. The twelfth marked field, tint, gets no agent and is missing from the count
    // above.
    EXPECT_NE(gui.Minions()[0]->agents[0]->target.Get(), gui.Minions()[1]->agents[0]->target.Get());
}

TEST_F(TalvexGUITest, ShowRebuildsHideKeepsAndToggleSwitches) {
    TalvexGUI& gui = LoadPanel(false);
    EXPECT_FALSE(gui.IsShown());
    EXPECT_FALSE(gui.header->Owner().ActiveSelf());
    // Made after the panel has started, so its group can appear only if showing the panel scans
    // again.
    Spawn<TalvexTests::Tunable>("Late");
    gui.Toggle();
    EXPECT_TRUE(gui.IsShown());
    EXPECT_TRUE(gui.header->Owner().ActiveSelf());
    EXPECT_TRUE(gui.background->Owner().ActiveSelf());
    ASSERT_EQ(gui.Minions().size(), 1u);
    gui.Toggle();
    EXPECT_FALSE(gui.IsShown());
    EXPECT_FALSE(gui.background->Owner().ActiveSelf());
    // Hiding leaves the groups in place; they are rebuilt on the next showing.
    EXPECT_EQ(gui.Minions().size(), 1u);
    // The corner control toggles it as well.
    gui.opener->Click();
    EXPECT_TRUE(gui.IsShown());
}

TEST_F(TalvexGUITest, Resize125MakesTheCells500By250AndRetitlesTheGroups) {
    Spawn<TalvexTests::Tunable>("Tunable");
    TalvexGUI& gui = LoadPanel();
    // This line exists before the resize, so its font size below shows that old lines are scaled
    // too.
    gui.Log("hello", {}, Engine::LogType::Log);
    gui.Resize(1.25f);
    EXPECT_FLOAT_EQ(gui.settings->size, 1.25f);
    // 400 * 1.25 = 500 by 200 * 1.25 = 250. Headings scale alike: 21 * 1.25 = 26.25, against 21 *
    // 0.75 = 15.75 before.
    EXPECT_EQ(gui.Minions()[0]->fieldLayout->CellSize(), Engine::Vector2(500.0f, 250.0f));
    EXPECT_NE(gui.Minions()[0]->title->Text().find("<size=26.25><b>TalvexTests::Tunable</b>"), std::string::npos);
    EXPECT_FLOAT_EQ(gui.Logs().back()->FontSize(), 26.25f);
    // Shrinking is repeated often enough to reach the lower limit, where the size must stop
    // exactly.
    gui.Shrink();
    gui.Shrink();
    gui.Shrink();
    gui.Shrink();
    gui.Shrink();
    EXPECT_FLOAT_EQ(gui.settings->size, TalvexGUI::MinSize);
}

TEST_F(TalvexGUITest, LogLinesCarryTheTypesSpriteAndTheLocalTimeWithoutLeadingZeros) {
    // Only the hour, minute and second appear in a log line, so the rest of the time stays zero.
    std::tm nine{};
    nine.tm_hour = 9;
    nine.tm_min = 5;
    nine.tm_sec = 3;
    EXPECT_EQ(TalvexGUI::LogText("careful", Engine::LogType::Warning, nine), "<sprite name=warning> [9:5:3] careful");
    EXPECT_EQ(TalvexGUI::LogText("bad", Engine::LogType::Error, nine), "<sprite name=error> [9:5:3] bad");
    EXPECT_EQ(TalvexGUI::LogText("note", Engine::LogType::Log, nine), "<sprite name=log> [9:5:3] note");

    TalvexGUI& gui = LoadPanel();
    gui.clock = [nine] { return nine; };
    gui.ClearLogs();
    // This goes to the engine's log and not to the panel, so it appears only because the panel
    // listens to that log.
    Engine::Log::Warning("the engine's own line");
    ASSERT_EQ(gui.Logs().size(), 1u);
    EXPECT_EQ(gui.Logs()[0]->Text(), "<sprite name=warning> [9:5:3] the engine's own line");
    EXPECT_EQ(gui.Logs()[0]->GetFont(), gui.settings->basic.Get());
    // The numbers run from 0 to MaxLogLines + 4, five lines more than fit. The oldest lines are
    // dropped and the newest, MaxLogLines + 4, stays last.
    for (std::size_t i = 0; i < TalvexGUI::MaxLogLines + 5; ++i) Engine::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(gui.Logs().size(), TalvexGUI::MaxLogLines);
    EXPECT_NE(gui.Logs().back()->Text().find("line " + std::to_string(TalvexGUI::MaxLogLines + 4)), std::string::npos);
    gui.ClearLogs();
    EXPECT_TRUE(gui.Logs().empty());
}

TEST_F(TalvexGUITest, TheTabsSwapAndColourTheirButtons) {
    TalvexGUI& gui = LoadPanel();
    gui.OpenLogs();
    EXPECT_FALSE(gui.agentsPanel->Owner().ActiveSelf());
    EXPECT_TRUE(gui.logsPanel->Owner().ActiveSelf());
    // The open tab's button has the button colour and the other one the dark colour; both must
    // swap along with the panels.
    EXPECT_EQ(gui.logsButtonImage->GetColor(), gui.settings->button);
    EXPECT_EQ(gui.agentsButtonImage->GetColor(), gui.settings->dark);
    gui.OpenAgents();
    EXPECT_TRUE(gui.agentsPanel->Owner().ActiveSelf());
    EXPECT_EQ(gui.agentsButtonImage->GetColor(), gui.settings->button);
}

TEST_F(TalvexGUITest, TheSettingsAssetHasTheDefaultSizes) {
    const Settings defaults;
    EXPECT_FLOAT_EQ(defaults.size, 0.75f);
    EXPECT_FLOAT_EQ(defaults.HeaderSize(), 15.75f);
    EXPECT_FLOAT_EQ(defaults.ParagraphSize(), 9.0f);
    // The shipped asset is loaded as well, since its stored size could differ from the defaults in
    // the code, and its font and icon have to resolve.
    const auto* shipped = Engine::AssetDatabase::Load<Settings>("TalvexSettings");
    ASSERT_NE(shipped, nullptr);
    EXPECT_FLOAT_EQ(shipped->size, 0.75f);
    EXPECT_NE(shipped->basic.Get(), nullptr);
    EXPECT_NE(shipped->close.Get(), nullptr);
}

}  // namespace

namespace {

using TalvexGUITouchTest = Testing::TalvexFixture;

TEST_F(TalvexGUITouchTest, ATapOnTheCornerControlOpensThePanelAndTheFingerIsOverUI) {
    TalvexGUI& gui = LoadPanel(false);
    // The rectangle is read right after this, so the layout has to be current or the tap could
    // miss the control.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Rect corner = gui.opener->GetRectTransform().WorldRect();
    EXPECT_LT(corner.xMax(), 100.0f);
    EXPECT_GT(corner.yMin(), 1820.0f);
    touches->Tap(0, corner.center());
    // A tap takes more than one step. The finger is asked about after the first, and the panel is
    // checked after the second, once the click has gone through.
    Steps(1);
    EXPECT_TRUE(Engine::EventSystem::Current()->IsPointerOverUI(0));
    Steps(1);
    EXPECT_TRUE(gui.IsShown());
}

}  // namespace
