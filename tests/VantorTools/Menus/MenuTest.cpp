/*
 * Checks the menu state machine and the manager's bookkeeping around it. A menu goes from NotInit
 * to Hidden or Shown when the manager registers it, then passes through Show and Hide while a
 * transition runs. Without a transition the whole change happens inside the call; with one, the
 * test must step the runtime until the end state is reached. The blocker is counted, so
 * overlapping, interrupted and forced cases are checked for a balanced count. The journal from the
 * fixture gives the order of hooks, events and callbacks.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "Menus/ControlTutoMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/Menus/MenuVisibility.h"

using VantorTools::Menus::Menu;
using VantorTools::Menus::MenuManager;
using States = VantorTools::Menus::Menu::States;
using Journal = std::vector<std::string>;
using Testing::JournalMenu;

namespace {

class MenuTest : public Testing::MenuFixture {};

// Registration happens inside MakeManager, so no step is needed between creating the manager and
// checking the states.
TEST_F(MenuTest, RegistrationHidesOrShowsEachMenu) {
    JournalMenu& hidden = AddMenu("Hidden");
    JournalMenu& shown = AddMenu("Shown", true);
    EXPECT_EQ(hidden.State(), States::NotInit);
    MenuManager& manager = MakeManager();

    EXPECT_EQ(hidden.State(), States::Hidden);
    EXPECT_FALSE(hidden.Owner().ActiveSelf());
    EXPECT_EQ(shown.State(), States::Shown);
    EXPECT_TRUE(shown.Owner().ActiveSelf());
    // These four entries come from the shown menu alone: hiding a menu at registration runs no
    // hooks and fires no events.
    EXPECT_EQ(journal, (Journal{"OnShowStart", "ShowStartEvent", "OnShowEnd", "ShowEndEvent"}));
    ASSERT_EQ(manager.MenusAsList().size(), 2u);
    EXPECT_EQ(manager.MenusAsList()[0].Get(), &hidden);
    EXPECT_EQ(manager.GetMenu("Shown"), &shown);
    // Both menus match the type, and the one registered first is returned.
    EXPECT_EQ(manager.GetMenu<JournalMenu>(), &hidden);
    ASSERT_NE(manager.Blocker(), nullptr);
    EXPECT_EQ(manager.Blocker()->Name(), "Blocker");
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
    EXPECT_EQ(MenuManager::Instance(), &manager);
}

// The 0.25 s transitions are there to catch a needless run: with one, the callbacks could not have
// happened by the time calls is checked, and the manager would be blocked.
TEST_F(MenuTest, ShowingAShownMenuOrHidingAHiddenOneCallsBackAtOnceWithoutEvents) {
    JournalMenu& shown = AddMenu("Shown", true);
    JournalMenu& hidden = AddMenu("Hidden");
    MenuManager& manager = MakeManager();
    manager.SetTransitionIn(&MakeFade(0.25f));
    manager.SetTransitionOut(&MakeFade(0.25f, 1.0f, 0.0f));
    // Drops the entries that registration wrote for the menu shown at init.
    journal.clear();
    int calls = 0;
    shown.Show([&] { ++calls; });
    hidden.Hide([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(manager.IsBlocked());
}

// The callback sits at a different place in each direction: on a show it runs before OnShowEnd, on
// a hide it runs last, after HideEndEvent. Code that relies on the end hook having run can do so
// only in a hide callback.
TEST_F(MenuTest, WithoutAnyTransitionShowAndHideCompleteWithinTheCall) {
    JournalMenu& menu = AddMenu("Menu");
    MakeManager();
    menu.Show([&] { journal.push_back("callback"); });
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_EQ(journal, (Journal{"OnShowStart", "ShowStartEvent", "callback", "OnShowEnd", "ShowEndEvent"}));
    journal.clear();
    menu.Hide([&] { journal.push_back("callback"); });
    EXPECT_EQ(menu.State(), States::Hidden);
    EXPECT_FALSE(menu.Owner().ActiveSelf());
    EXPECT_EQ(journal, (Journal{"OnHideStart", "HideStartEvent", "OnHideEnd", "HideEndEvent", "callback"}));
}

// The order is the same as without a transition, but it is split in time: the start hook and event
// run inside the call, the rest when the transition ends.
TEST_F(MenuTest, TransitionsRunInTheDocumentedOrderAndBlockWhileTheyRun) {
    JournalMenu& menu = AddMenu("Menu");
    MenuManager& manager = MakeManager();
    manager.SetTransitionIn(&MakeFade(0.25f));
    manager.SetTransitionOut(&MakeFade(0.25f, 1.0f, 0.0f));

    menu.Show([&] { journal.push_back("callback"); });
    EXPECT_EQ(menu.State(), States::Show);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_TRUE(manager.IsBlocked());
    EXPECT_TRUE(manager.Blocker()->ActiveSelf());
    // The callback and the end entries must be absent here, since no step has run.
    EXPECT_EQ(journal, (Journal{"OnShowStart", "ShowStartEvent"}));
    ASSERT_GT(StepsUntil([&] { return menu.State() == States::Shown; }), 0);
    EXPECT_EQ(journal, (Journal{"OnShowStart", "ShowStartEvent", "callback", "OnShowEnd", "ShowEndEvent"}));
    EXPECT_FALSE(manager.IsBlocked());
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());

    journal.clear();
    menu.Hide([&] { journal.push_back("callback"); });
    EXPECT_EQ(menu.State(), States::Hide);
    EXPECT_TRUE(manager.IsBlocked());
    ASSERT_GT(StepsUntil([&] { return menu.State() == States::Hidden; }), 0);
    EXPECT_EQ(journal, (Journal{"OnHideStart", "HideStartEvent", "OnHideEnd", "HideEndEvent", "callback"}));
    EXPECT_FALSE(menu.Owner().ActiveSelf());
    EXPECT_FALSE(manager.IsBlocked());
    // The hide transition put the body back at its own start, ready for the next show.
    EXPECT_FLOAT_EQ(AlphaOf(menu), 1.0f);
}

// A second request while the first is still under way is dropped, and its callback is lost. This
// differs from asking a menu that is already Shown to show, which calls back at once.
TEST_F(MenuTest, ARepeatedShowOrHideIsDroppedWithoutItsCallback) {
    JournalMenu& menu = AddMenu("Menu");
    MenuManager& manager = MakeManager();
    manager.SetTransitionIn(&MakeFade(0.25f));
    manager.SetTransitionOut(&MakeFade(0.25f, 1.0f, 0.0f));
    int first = 0;
    int second = 0;
    menu.Show([&] { ++first; });
    menu.Show([&] { ++second; });
    Steps(30);
    menu.Hide([&] { ++first; });
    menu.Hide([&] { ++second; });
    Steps(30);
    // One call from the first show and one from the first hide. The dropped requests must take no
    // block either, or the count below would stay above zero.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(manager.BlockCount(), 0);
}

// Each show adds one to the block count and takes it off at its end, so the count goes 2, 1, 0 and
// the blocker is hidden only at 0.
TEST_F(MenuTest, TwoBlockingShowsKeepTheBlockerUpUntilBothHaveEnded) {
    JournalMenu& quick = AddMenu("Quick");
    JournalMenu& slow = AddMenu("Slow");
    MenuManager& manager = MakeManager();
    // The arguments are the callback, whether to close the shown menus, and a transition for this
    // call alone. An empty callback is allowed.
    quick.Show({}, false, &MakeFade(0.1f));
    slow.Show({}, false, &MakeFade(0.5f));
    EXPECT_EQ(manager.BlockCount(), 2);
    ASSERT_GT(StepsUntil([&] { return quick.State() == States::Shown; }), 0);
    EXPECT_EQ(slow.State(), States::Show);
    EXPECT_TRUE(manager.IsBlocked());
    EXPECT_TRUE(manager.Blocker()->ActiveSelf());
    ASSERT_GT(StepsUntil([&] { return slow.State() == States::Shown; }), 0);
    EXPECT_FALSE(manager.IsBlocked());
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
}

TEST_F(MenuTest, AShowWithoutAutoBlockLeavesInputFree) {
    JournalMenu& menu = AddMenu("Menu");
    MenuManager& manager = MakeManager();
    // The last argument turns off the automatic block; the transition runs as usual.
    menu.Show({}, false, &MakeFade(0.25f), false);
    EXPECT_FALSE(manager.IsBlocked());
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
}

// A plain Unblock takes off one block, a forced one takes off all: the count goes 3, 2, 0.
TEST_F(MenuTest, ForcedUnblockClearsEveryOutstandingBlock) {
    MenuManager& manager = MakeManager();
    manager.Block();
    manager.Block();
    manager.Block();
    manager.Unblock(false);
    EXPECT_EQ(manager.BlockCount(), 2);
    EXPECT_TRUE(manager.Blocker()->ActiveSelf());
    manager.Unblock(true);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.IsBlocked());
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
    manager.Unblock(false);  // one too many never goes below zero
    EXPECT_EQ(manager.BlockCount(), 0);
}

// Hides of different lengths share one callback, which must wait for the slowest. Menu C is hidden
// from the start and must neither delay the callback nor add a call.
TEST_F(MenuTest, HideAllMenusCallsBackOnceAfterTheLastHideHasEnded) {
    JournalMenu& a = AddMenu("A", true);
    JournalMenu& b = AddMenu("B", true);
    JournalMenu& c = AddMenu("C");
    MenuManager& manager = MakeManager();
    a.SetTransitionOut(&MakeFade(0.1f, 1.0f, 0.0f));
    b.SetTransitionOut(&MakeFade(0.4f, 1.0f, 0.0f));
    int calls = 0;
    manager.HideAllMenus([&] { ++calls; });
    // A and B are in the Hide state now. They count as almost hidden, which with C makes three,
    // yet they are still displayed, which makes two.
    EXPECT_EQ(manager.ShownOrAlmostMenus().size(), 0u);
    EXPECT_EQ(manager.HiddenOrAlmostMenus().size(), 3u);
    EXPECT_EQ(manager.DisplayedMenus().size(), 2u);
    ASSERT_GT(StepsUntil([&] { return a.State() == States::Hidden; }), 0);
    // A has ended after about 0.1 s, but B needs 0.4 s, so the callback is still due.
    EXPECT_EQ(calls, 0);
    ASSERT_GT(StepsUntil([&] { return b.State() == States::Hidden; }), 0);
    EXPECT_EQ(calls, 1);
    Steps(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(c.State(), States::Hidden);
}

// No hide will end here, so the callback has to come from HideAllMenus itself; otherwise a caller
// waiting for it would wait forever.
TEST_F(MenuTest, HideAllMenusWithNothingShownCallsBackAtOnce) {
    AddMenu("A");
    MenuManager& manager = MakeManager();
    int calls = 0;
    manager.HideAllMenus([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, ShowingWithCloseShownMenusHidesTheOthers) {
    JournalMenu& open = AddMenu("Open", true);
    JournalMenu& next = AddMenu("Next");
    MakeManager();
    // With no transitions set, the hide of the other menu also completes inside this call, so its
    // state can be checked without stepping.
    next.Show({}, true);
    EXPECT_EQ(open.State(), States::Hidden);
    EXPECT_EQ(next.State(), States::Shown);
    open.Show();
    // ShowImmediately takes the same flag, as its second argument.
    next.ShowImmediately({}, true);
    EXPECT_EQ(open.State(), States::Hidden);
}

// The hide takes over a show that is still running. The show's block has to be released when it is
// stopped, since its normal end never comes.
TEST_F(MenuTest, AHideDuringAShowStopsItAndKeepsTheBlockCountBalanced) {
    JournalMenu& menu = AddMenu("Menu");
    MenuManager& manager = MakeManager();
    int showCalls = 0;
    int hideCalls = 0;
    menu.Show([&] { ++showCalls; }, false, &MakeFade(0.5f));
    Steps(5);
    menu.Hide([&] { ++hideCalls; }, &MakeFade(0.1f, 1.0f, 0.0f));
    // One block, not two: the show's has gone and the hide's is held.
    EXPECT_EQ(manager.BlockCount(), 1);
    ASSERT_GT(StepsUntil([&] { return menu.State() == States::Hidden; }), 0);
    // Runs on past the 0.5 s the stopped show would have needed, so a late callback from it would
    // be noticed.
    Steps(60);
    EXPECT_EQ(showCalls, 0);
    EXPECT_EQ(hideCalls, 1);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
}

TEST_F(MenuTest, AnUnknownMenuNameIsOneClearError) {
    AddMenu("Win");
    MenuManager& manager = MakeManager();
    log.Clear();
    EXPECT_EQ(manager.GetMenu("Shop"), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find menu Shop!"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

// Names must be unique among all menus below the manager, not just among siblings. The first one
// registered keeps the name.
TEST_F(MenuTest, ASecondMenuOfTheSameNameIsRefusedWithOneErrorNamingIt) {
    JournalMenu& first = AddMenu("Win");
    Engine::SceneObject& group = Engine::SceneObject::Create("Group", &root->GetTransform());
    // This is the fixture's AddMenu, which only builds objects. The menu is then moved under
    // Group, so the two menus named Win have different parents.
    JournalMenu& second = AddMenu("Win");
    second.GetTransform().SetParent(&group.GetTransform());
    log.Clear();
    MenuManager& manager = MakeManager();
    EXPECT_EQ(manager.MenusAsList().size(), 1u);
    EXPECT_EQ(manager.GetMenu("Win"), &first);
    EXPECT_EQ(second.State(), States::NotInit);
    EXPECT_FALSE(second.Owner().ActiveSelf()) << "the refused screen stays out of sight";
    // Counts the errors that contain the name, so the refusal must be reported once and not for
    // each search that meets it.
    std::size_t naming = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.type == Engine::LogType::Error && entry.message.find("Win") != std::string::npos) ++naming;
    }
    EXPECT_EQ(naming, 1u);
    // Adding the refused menu by hand is turned down too, with false as the result.
    EXPECT_FALSE(manager.AddMenu(second));
}

// The missing screens are reported on the first step, not when the manager is created. That leaves
// time to fill the list after MakeManager, as is done here with one screen; the other four each
// give a warning.
TEST_F(MenuTest, AMenuListWithMissingScreensNamesEachOneAndTheGameStillRuns) {
    // Created without a parent, so this menu is not below the manager and is known only through
    // the list.
    auto& tutorial = Engine::SceneObject::Create("ControlTuto").AddComponent<::Menus::ControlTutoMenu>();
    log.Clear();
    MenuManager& manager = MakeManager();
    manager.menuList.controlTutoMenu = &tutorial;
    Steps(1);
    EXPECT_FALSE(log.Contains("no controlTutoMenu screen"));
    for (const char* screen : {"finishMenu", "inGameMenu", "loseMenu", "winMenu"}) {
        EXPECT_TRUE(log.Contains(std::string("no ") + screen + " screen")) << screen;
    }
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u);
    EXPECT_EQ(manager.menuList.WinMenu(), nullptr);
    Steps(2);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u) << "said once, at start";
}

// Removal takes the menu out of both the list and the lookup by name.
TEST_F(MenuTest, RemovedMenusAreNoLongerFound) {
    JournalMenu& menu = AddMenu("Menu");
    MenuManager& manager = MakeManager();
    manager.RemoveMenu(menu);
    EXPECT_TRUE(manager.MenusAsList().empty());
    EXPECT_EQ(manager.GetMenu("Menu"), nullptr);
}

// Invisible mode changes alpha and not state: the listed menu goes to 0 and back to 1 while it
// remains Shown. Menus without the list flag are left alone.
TEST_F(MenuTest, InvisibleModeOnlyTouchesListedMenus) {
    JournalMenu& listed = AddMenu("Listed", true);
    JournalMenu& other = AddMenu("Other", true);
    listed.Owner().AddComponent<VantorTools::Menus::MenuVisibility>().SetInInvisibleList(true);
    auto& listedGroup = listed.Owner().AddComponent<Engine::CanvasGroup>();
    auto& otherGroup = other.Owner().AddComponent<Engine::CanvasGroup>();
    // Each menu gets a group of its own as override, so the two alphas can be read apart from each
    // other and from the bodies' groups.
    listed.SetOverrideCanvasGroup(&listedGroup);
    other.SetOverrideCanvasGroup(&otherGroup);
    MenuManager& manager = MakeManager();

    manager.SetInvisibleMode(true);
    EXPECT_TRUE(listed.InvisibleMode());
    EXPECT_FLOAT_EQ(listedGroup.Alpha(), 0.0f);
    EXPECT_FALSE(other.InvisibleMode());
    EXPECT_FLOAT_EQ(otherGroup.Alpha(), 1.0f);
    EXPECT_EQ(listed.State(), States::Shown);
    manager.SetInvisibleMode(false);
    EXPECT_FLOAT_EQ(listedGroup.Alpha(), 1.0f);
}

}  // namespace
