/*
 * Opens an offscreen Window and checks that SDL events pushed by hand reach the runtime. An event
 * travels from SDL's queue through PumpEvents to the runtime, and the tests then run a step before
 * they look at touches or focus calls. A quit request shows as soon as PumpEvents returns, with no
 * step needed. The fixture sets up the runtime side before it opens the window and takes both down
 * in reverse order.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Render/Window.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class FocusWatcher : public Component {
public:
    std::vector<bool> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

// The window's events reach the runtime; SDL's event queue works the same on the offscreen driver.
class WindowTest : public ::Testing::RuntimeFixture {
protected:
    // A skip raised here keeps the test body from running, so the tests may use `window` without a
    // null check. TearDown still runs and copes with an empty pointer.
    void SetUp() override {
        ::Testing::RuntimeFixture::SetUp();
        WindowOptions options;
        options.offscreen = true;
        options.width = 180;
        options.height = 320;
        window = Window::Open(options);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, the reverse of SetUp.
        window.reset();
        ::Testing::RuntimeFixture::TearDown();
    }
    // SDL copies the event into its queue, so the local parameter may end with the call.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, TheOffscreenWindowIsThePictureAskedFor) {
    EXPECT_TRUE(window->IsOffscreen());
    EXPECT_EQ(window->PixelWidth(), 180);
    EXPECT_EQ(window->PixelHeight(), 320);
    EXPECT_GT(window->Dpi(), 0.0f);
    EXPECT_NE(window->GlVersion().find("Core Profile"), std::string::npos) << window->GlVersion();
}

TEST_F(WindowTest, PointerEventsGoToTheInputServiceAndALostFocusCancelsTouches) {
    auto& watcher = SceneObject::Create("Watcher").AddComponent<FocusWatcher>();
    InputService& input = runtime->Service<InputService>();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 9;
    down.button.y = 9;
    Push(down);
    window->PumpEvents(*runtime);
    Steps(1);
    ASSERT_EQ(input.TouchCount(), 1);
    // At one pixel per unit the middle of unit 9 is 9.5, and y counted from the bottom is 320 -
    // 9.5 = 310.5.
    EXPECT_EQ(input.Touches().front().position, Vector2(9.5f, 310.5f));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    window->PumpEvents(*runtime);
    Steps(1);
    // A cancelled touch stays listed for the step that reports it, so the count is still one here.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches().front().phase, TouchPhase::Canceled);
    EXPECT_EQ(watcher.seen, std::vector<bool>{false});

    // The button still held after the focus came back is not a new press.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    // This release belongs to a press that the lost focus has already cancelled, so it must not
    // bring a touch back.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    window->PumpEvents(*runtime);
    Steps(2);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
}

TEST_F(WindowTest, ClosingTheWindowAsksTheRuntimeToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Pushing alone changes nothing; the request is made when the events are pumped.
    EXPECT_FALSE(runtime->QuitRequested());
    window->PumpEvents(*runtime);
    EXPECT_TRUE(runtime->QuitRequested());
}

}  // namespace
