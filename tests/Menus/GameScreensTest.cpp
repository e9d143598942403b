/*
 * Runs the in-game, finish, win and lose screens of the shipped prefab and checks what they
 * display and what their listeners are told. The finish and end screen tests call Show, step the
 * runtime until the menu reports Shown, then click, touch or wait. The finish tests compare taps
 * with the gauge, its fill colour and the reports. The win and lose tests share one set of bodies,
 * which reach their screen through a table of function pointers and time the typed text from the
 * end of the show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Menus/FinishMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/VibrationManager.h"
#include "ScreensFixture.h"
#include "engine/Core/Time.h"
#include "engine/Math/Color.h"

namespace {

using States = VantorTools::Menus::Menu::States;
using Engine::Color;

class GameScreensTest : public Testing::ScreensFixture {
protected:
    // Real seconds since the frame in which the screen's show ended.
    double SinceShowEnd() const { return Engine::Time::UnscaledTime() - showEndedAt; }
    void RememberShowEnd(VantorTools::Menus::Menu& menu) {
        menu.OnShowEndEvent.AddListener([this] { showEndedAt = Engine::Time::UnscaledTime(); });
    }
    // Steps until `seconds` of real time have passed since the show ended.
    void StepsUntilSinceShowEnd(double seconds) {
        ASSERT_GT(StepsUntil([&] { return SinceShowEnd() >= seconds; }), 0);
    }

    // This start value keeps SinceShowEnd far below zero until the listener has run, so a wait
    // cannot succeed before a show has ended.
    double showEndedAt = 1e9;
};

TEST_F(GameScreensTest, TheInGameScreenShowsTheLevelNumberAndAnEmptyBar) {
    LoadScreens();
    Menus::InGameMenu& inGame = *Screens().InGameMenu();
    inGame.UpdateProgression(0.8f);  // where the previous run left it

    inGame.SetLevelNumber(12);  // as the level does at the first touch
    inGame.Show();
    EXPECT_EQ(inGame.LevelText()->Text(), "LEVEL 12");
    // The bar stood at 0.8 before these calls, so a zero here comes from them and not from the
    // slider's initial value.
    EXPECT_FLOAT_EQ(inGame.ProgressSlider()->Value(), 0.0f);
    inGame.UpdateProgression(0.25f);
    EXPECT_FLOAT_EQ(inGame.ProgressSlider()->Value(), 0.25f);
}

class FinishScreenTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        LoadScreens();
        finish = Screens().FinishMenu();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the pointer without checking it again.
        ASSERT_NE(finish, nullptr);
        finish->AddOnTapListener([this](bool full) { reports.push_back(full); });
        initialFill = finish->Fill()->GetColor();
    }
    void ShowAndWait() {
        finish->Show();
        ASSERT_GT(StepsUntil([&] { return finish->State() == States::Shown; }), 0);
    }
    // A tap, then time for its tweens to end.
    void Tap() {
        finish->TapButton()->Click();
        Steps(20);
    }

    Menus::FinishMenu* finish = nullptr;
    std::vector<bool> reports;
    Color initialFill;
};

// The gauge divides by one more than MaxPoints: tap 10 gives 10/11, about 0.91, and reports false,
// while tap 11 gives 1 and reports true. Tap 12 still counts and reports true again, but the gauge
// stays at 1. That makes ten false reports followed by two true ones.
TEST_F(FinishScreenTest, TenTapsFillTheGaugeToTenEleventhsAndTheEleventhReportsItFull) {
    ShowAndWait();
    EXPECT_EQ(finish->MaxPoints(), 10);
    for (int tap = 1; tap <= 12; ++tap) {
        Tap();
        EXPECT_EQ(finish->CurrentPoints(), tap);
        EXPECT_NEAR(finish->Gauge()->Value(), std::min(1.0f, static_cast<float>(tap) / 11.0f), 1e-5f) << tap;
        EXPECT_EQ(finish->Gauge()->GetTransform().LocalScale(), Engine::Vector3(1.0f)) << "the punch has ended";
    }
    std::vector<bool> expected(10, false);
    expected.insert(expected.end(), {true, true});
    EXPECT_EQ(reports, expected);
}

TEST_F(FinishScreenTest, TheFillTakesTheMiddleColourOnTheFourthTapAndTheTopOnTheSeventhAndKeepsItAfterAShow) {
    const Color middle = Color::FromHex("#FF8A3D").value();
    const Color top = Color::FromHex("#FF3B5C").value();
    // If the prefab's own fill were already the middle colour, the change on the fourth tap would
    // prove nothing.
    ASSERT_NE(initialFill, middle);
    const std::vector<Color> afterTap{initialFill, initialFill, initialFill, middle, middle, middle, top};
    ShowAndWait();
    for (std::size_t i = 0; i < afterTap.size(); ++i) {
        Tap();
        EXPECT_EQ(finish->Fill()->GetColor(), afterTap[i]) << "tap " << i + 1;
    }

    finish->Hide();
    ASSERT_GT(StepsUntil([&] { return finish->State() == States::Hidden; }), 0);
    ShowAndWait();
    EXPECT_EQ(finish->CurrentPoints(), 0);
    EXPECT_FLOAT_EQ(finish->Gauge()->Value(), 0.0f);
    // Three taps stop short of the fourth, where the first finish changed colour. A show therefore
    // resets the points and the gauge but leaves the fill as the last finish left it.
    for (int tap = 1; tap <= 3; ++tap) {
        Tap();
        EXPECT_EQ(finish->Fill()->GetColor(), top) << "tap " << tap << " of the second finish";
    }
}

TEST_F(FinishScreenTest, TapsCountOnlyBetweenTheEndOfTheShowAndTheStartOfTheHide) {
    const Engine::Vector2 centre{540.0f, 960.0f};
    // Press and release get a frame each, so the touch passes through the input and event system,
    // unlike Click, which calls the button directly.
    auto fingerTap = [&] {
        touches->Down(0, centre);
        Steps(1);
        touches->Up(0);
        Steps(1);
    };
    finish->Show();
    ASSERT_EQ(finish->State(), States::Show);
    fingerTap();
    finish->TapButton()->Click();
    ASSERT_EQ(finish->State(), States::Show) << "the show transition is still running";
    EXPECT_EQ(finish->CurrentPoints(), 0);

    ASSERT_GT(StepsUntil([&] { return finish->State() == States::Shown; }), 0);
    Steps(1);
    fingerTap();
    EXPECT_EQ(finish->CurrentPoints(), 1) << "a finger on the screen taps the full-screen button";

    finish->Hide();
    finish->TapButton()->Click();
    fingerTap();
    EXPECT_EQ(finish->CurrentPoints(), 1);
    // The braces make a vector with one element, false: the single tap made while the screen was
    // shown is the only one reported.
    EXPECT_EQ(reports, std::vector<bool>{false});
}

// The win and lose screens, told apart only by their fields.
struct EndScreen {
    const char* name;
    VantorTools::Menus::Menu* (*menu)(const VantorTools::Menus::MenuList&);
    Engine::Button* (*button)(VantorTools::Menus::Menu&);
    void (*addListener)(VantorTools::Menus::Menu&, std::function<void()>);
};

// GoogleTest finds this overload through the namespace of EndScreen and uses it to print the
// parameter in its messages.
void PrintTo(const EndScreen& screen, std::ostream* out) { *out << screen.name; }

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// built before any screen exists; the screen is looked up when a test calls them. The casts are
// unchecked, so a row's button and addListener must be given the menu from that same row.
const EndScreen kEndScreens[] = {
    {"Win", [](const VantorTools::Menus::MenuList& list) -> VantorTools::Menus::Menu* { return list.WinMenu(); },
     [](VantorTools::Menus::Menu& menu) { return static_cast<Menus::WinMenu&>(menu).NextButton(); },
     [](VantorTools::Menus::Menu& menu, std::function<void()> action) {
         static_cast<Menus::WinMenu&>(menu).AddOnNextButtonListener(std::move(action));
     }},
    {"Lose", [](const VantorTools::Menus::MenuList& list) -> VantorTools::Menus::Menu* { return list.LoseMenu(); },
     [](VantorTools::Menus::Menu& menu) { return static_cast<Menus::LoseMenu&>(menu).RestartButton(); },
     [](VantorTools::Menus::Menu& menu, std::function<void()> action) {
         static_cast<Menus::LoseMenu&>(menu).AddOnRestartButtonListener(std::move(action));
     }},
};

class EndScreenTest : public GameScreensTest, public ::testing::WithParamInterface<EndScreen> {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        LoadScreens();
        menu = GetParam().menu(Screens());
        ASSERT_NE(menu, nullptr);
        text = LabelBelow(menu->Owner(), "Title");
        ASSERT_NE(text, nullptr);
        button = GetParam().button(*menu);
        ASSERT_NE(button, nullptr);
        RememberShowEnd(*menu);
    }

    VantorTools::Menus::Menu* menu = nullptr;
    Engine::Label* text = nullptr;
    Engine::Button* button = nullptr;
};

TEST_P(EndScreenTest, TheTextIsTypedOnRealTimeAfterTheShowThenTheButtonComes) {
    runtime->SetTimeScale(0.0f);
    text->SetText("ABCDEFGHIJ");
    menu->Show();
    EXPECT_EQ(text->Text(), "");
    EXPECT_FALSE(button->Owner().ActiveSelf());
    ASSERT_GT(StepsUntil([&] { return menu->State() == States::Shown; }), 0) << "the show runs on real time";

    // A letter every 0.1 s from the end of the show, the last at 0.9 s; looked at between two letters.
    for (int letters = 1; letters <= 10; ++letters) {
        // With letters at 3 this waits until 0.25 s, between the third letter at 0.2 s and the
        // fourth at 0.3 s, and expects "ABC".
        StepsUntilSinceShowEnd(0.1 * letters - 0.05);
        EXPECT_EQ(text->Text(), std::string("ABCDEFGHIJ").substr(0, static_cast<std::size_t>(letters)));
    }
    // The last letter comes at 0.9 s and the button 1 s later, at 1.9 s. The two looks at 1.85 s
    // and 1.95 s enclose that moment.
    StepsUntilSinceShowEnd(1.85);
    EXPECT_FALSE(button->Owner().ActiveSelf());
    StepsUntilSinceShowEnd(1.95);
    EXPECT_TRUE(button->Owner().ActiveSelf()) << "one second after the last letter";
    EXPECT_EQ(text->Text(), "ABCDEFGHIJ");
}

TEST_P(EndScreenTest, AnEmptyTextShowsTheButtonOneDelayAfterTheShow) {
    text->SetText("");
    menu->Show();
    ASSERT_GT(StepsUntil([&] { return menu->State() == States::Shown; }), 0);
    StepsUntilSinceShowEnd(0.95);
    EXPECT_FALSE(button->Owner().ActiveSelf());
    StepsUntilSinceShowEnd(1.05);
    EXPECT_TRUE(button->Owner().ActiveSelf());
}

TEST_P(EndScreenTest, AShowDuringTheTypingStartsAgainFromTheWholeText) {
    text->SetText("ABCDEFGHIJ");
    menu->Show();
    ASSERT_GT(StepsUntil([&] { return menu->State() == States::Shown; }), 0);
    // By 0.45 s five letters have come, at 0, 0.1, 0.2, 0.3 and 0.4 s, so the label reads "ABCDE".
    // A second show that took its text from the label would end there instead of at "ABCDEFGHIJ".
    StepsUntilSinceShowEnd(0.45);
    menu->HideImmediately({});
    menu->Show();
    // Until the second show ends, showEndedAt still holds the time of the first, so the wait for
    // Shown has to come before the timed one.
    ASSERT_GT(StepsUntil([&] { return menu->State() == States::Shown; }), 0);
    StepsUntilSinceShowEnd(2.0);
    EXPECT_EQ(text->Text(), "ABCDEFGHIJ");
    EXPECT_TRUE(button->Owner().ActiveSelf());
}

TEST_P(EndScreenTest, AClickPlaysTheSuccessHapticThenTheAddedListeners) {
    // The listener stores a copy of the haptics record as it stands when called, which is how the
    // order of haptic and listener becomes visible.
    std::vector<std::vector<Engine::HapticPlay>> heard;
    // Added before the screen was ever shown, as the game manager does at start.
    GetParam().addListener(*menu, [&] { heard.push_back(Engine::Haptics::Played()); });
    menu->Show();
    ASSERT_GT(StepsUntil([&] { return button->Owner().ActiveInHierarchy(); }), 0);

    button->Click();
    const std::vector<Engine::HapticPlay> success{{Engine::HapticPreset::Success, false, false, -1}};
    EXPECT_EQ(Engine::Haptics::Played(), success);
    EXPECT_EQ(heard, std::vector<std::vector<Engine::HapticPlay>>{success}) << "the haptic came first";

    Quarro::VibrationManager::Instance()->SwitchVibration();
    button->Click();
    EXPECT_EQ(Engine::Haptics::Played(), success) << "switched off: no second haptic";
    EXPECT_EQ(heard.size(), 2u) << "the listener still runs";
}

// The generator's result becomes part of the test name, so the names in the table must be unique
// and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(WinAndLose, EndScreenTest, ::testing::ValuesIn(kEndScreens),
                         [](const ::testing::TestParamInfo<EndScreen>& screen) {
                             return std::string(screen.param.name);
                         });

}  // namespace
