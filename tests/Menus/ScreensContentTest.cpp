/*
 * Checks the screens as they are laid out and wired: that the prefab registers five hidden menus
 * without a log entry, which screens catch touches, and whether the end buttons are large and low
 * enough to press. Touch coverage is probed by raycasts over a grid of points, and real presses go
 * through the scripted touch source. The last test loads a small scene of its own in place of the
 * prefab, to see how a wrong reference is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Menus/ControlTutoMenu.h"
#include "Menus/FinishMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "ScreensFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace {

using States = VantorTools::Menus::Menu::States;

class ScreensContentTest : public Testing::ScreensFixture {
protected:
    // Screen points over the whole screen, a fifth of its size apart, edges included.
    static std::vector<Engine::Vector2> Grid() {
        std::vector<Engine::Vector2> points;
        for (int i = 0; i <= 5; ++i) {
            for (int j = 0; j <= 5; ++j) {
                // The last pixel of a 1080 by 1920 screen is (1079, 1919), so index 5 lands on the
                // edge and not outside it. Six steps each way give 36 points; i = 2 gives x =
                // 431.6.
                points.push_back({1079.0f * static_cast<float>(i) / 5.0f, 1919.0f * static_cast<float>(j) / 5.0f});
            }
        }
        return points;
    }
    static const Engine::EventSystem& Events() { return *Engine::EventSystem::Current(); }
};

TEST_F(ScreensContentTest, TheFiveScreensRegisterHiddenWithNothingToReport) {
    VantorTools::Menus::MenuManager& manager = LoadScreens();
    Steps(2);
    EXPECT_TRUE(manager.GetMenuList().MissingScreens().empty());
    EXPECT_EQ(manager.MenusAsList().size(), 5u);
    for (const auto& menu : manager.MenusAsList()) {
        EXPECT_EQ(menu->State(), States::Hidden) << menu->ID();
        EXPECT_NE(menu->GetBody(), nullptr) << menu->ID();
    }
    // The message is evaluated only when the expectation fails, and then the log has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(ScreensContentTest, TheTutorialAndInGameScreensLetEveryTouchThroughToTheGame) {
    LoadScreens();
    Screens().ControlTutoMenu()->Show();
    Screens().InGameMenu()->Show();
    ASSERT_GT(StepsUntil([&] {
                  return Screens().InGameMenu()->State() == States::Shown &&
                         Screens().ControlTutoMenu()->State() == States::Shown;
              }),
              0);
    // The finger stays down while the pointer is queried, and the id passed to IsPointerOverUI is
    // the one used here.
    touches->Down(0, {540.0f, 600.0f});
    Steps(1);
    EXPECT_FALSE(Events().IsPointerOverUI(0));
    for (const Engine::Vector2& point : Grid()) {
        EXPECT_TRUE(Events().RaycastAll(point).empty()) << point.x << ", " << point.y;
    }
}

TEST_F(ScreensContentTest, TheFinishScreenTakesATapAnywhere) {
    LoadScreens();
    Menus::FinishMenu& finish = *Screens().FinishMenu();
    finish.Show();
    ASSERT_GT(StepsUntil([&] { return finish.State() == States::Shown; }), 0);
    Steps(1);
    for (const Engine::Vector2& point : Grid()) {
        // The comparison is with the button's own object, so a gauge or label that caught the ray
        // in front of it would fail at that point.
        EXPECT_EQ(Events().RaycastTop(point), &finish.TapButton()->Owner()) << point.x << ", " << point.y;
    }
}

TEST_F(ScreensContentTest, TheEndScreensButtonsSitInTheLowerHalfAndFitAThumb) {
    LoadScreens();
    for (VantorTools::Menus::Menu* menu :
         std::vector<VantorTools::Menus::Menu*>{Screens().WinMenu(), Screens().LoseMenu()}) {
        SCOPED_TRACE(menu->ID());
        Engine::Button* button =
            menu == Screens().WinMenu() ? Screens().WinMenu()->NextButton() : Screens().LoseMenu()->RestartButton();
        int clicks = 0;
        button->OnClick().AddListener([&] { ++clicks; });
        menu->Show();
        ASSERT_GT(StepsUntil([&] { return button->Owner().ActiveInHierarchy(); }), 0);
        Steps(1);

        const Engine::Rect rect = Engine::RectTransform::Of(&button->GetTransform())->WorldRect();
        // Screen y grows upwards, so a centre below 960 lies in the lower half.
        EXPECT_LT(rect.center().y, 1920.0f / 2.0f);
        // Pixels divided by dots per inch give inches, and 2.54 turns them into centimetres. A
        // height of 160 pixels at 400 dpi would be 0.4 inch, or 1.016 cm, and pass.
        const float centimetres = rect.height / Engine::Screen::Dpi() * 2.54f;
        EXPECT_GE(centimetres, 0.9f);
        EXPECT_GE(rect.width, 2.0f * rect.height);
        touches->Down(0, rect.center());
        Steps(1);
        touches->Up(0);
        Steps(1);
        EXPECT_EQ(clicks, 1) << "a finger on the button clicks it";
        // Hiding this screen at once keeps it from lying over the next one when that is touched.
        menu->HideImmediately({});
    }
}

// A menu list that names a screen of the wrong class: the field stays empty, with one error that names the
// field, and the game goes on without that screen.
TEST_F(ScreensContentTest, AListedScreenOfTheWrongClassIsOneErrorNamingIt) {
    const Engine::SceneId scene = runtime->CreateScene("Main");
    runtime->SetActiveScene(scene);
    // Both fields refer to object 2, which carries just a LoseMenu. The same reference thus
    // resolves for loseMenu and fails for winMenu, so the error can only come from the class and
    // not from a missing object.
    Engine::SceneFile::Load(Engine::Json::parse(R"({"objects": [
        {"id": 1, "name": "Menus", "transform": {"type": "Engine::RectTransform"},
         "components": [{"type": "VantorTools::Menus::MenuManager",
                         "fields": {"menuList": {"winMenu": {"ref": 2}, "loseMenu": {"ref": 2}}}}],
         "children": [{"id": 2, "name": "Lose", "transform": {"type": "Engine::RectTransform"},
                       "components": [{"type": "Menus::LoseMenu"}]}]}]})"),
                            "Main.scene.json", scene);
    Steps(1);
    const VantorTools::Menus::MenuList& list = Screens();
    EXPECT_EQ(list.WinMenu(), nullptr);
    ASSERT_NE(list.LoseMenu(), nullptr);
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    std::string error;
    for (const auto& entry : log.Entries()) {
        if (entry.type == Engine::LogType::Error) error = entry.message;
    }
    EXPECT_NE(error.find("Main.scene.json"), std::string::npos) << error;
    EXPECT_NE(error.find("winMenu"), std::string::npos) << error;
    EXPECT_NE(error.find("Menus::WinMenu"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("no winMenu screen"));
    list.LoseMenu()->Show();
    // This bare screen is already Shown when Show returns, whereas the prefab's screens above have
    // to be stepped until they are.
    EXPECT_EQ(list.LoseMenu()->State(), States::Shown);
}

}  // namespace
