/*
 * Drives a BaseTouchInput subclass with scripted touches and checks which callbacks it receives
 * and how many subscriptions it holds on the shared touch manager. The probe writes each callback
 * as a text line into one file-wide list, and the tests take the lines out and compare them. Both
 * tests spawn the handler first and then the probe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "VantorTools/TouchInput/BaseTouchInput.h"

using namespace Engine;
using namespace VantorTools::TouchInput;
using Testing::Lines;

namespace {

// Lives outside the probe, so its lines outlast a probe that is destroyed. SetUp empties it to
// keep one test's lines out of the next.
Lines g_heard;

class GestureProbe : public VantorTools::TouchInput::BaseTouchInput {
protected:
    void OnDown(const VantorTools::TouchInput::FingerTouch& f) override { Hear("down", f.id); }
    void OnHeld(const VantorTools::TouchInput::FingerTouch& f) override { Hear("held", f.id); }
    void OnUp(const VantorTools::TouchInput::FingerTouch& f) override { Hear("up", f.id); }
    void OnTap(const VantorTools::TouchInput::FingerTouch& f) override { Hear("tap", f.id); }
    void OnSwipe(const VantorTools::TouchInput::SwipeInfo& s) override {
        g_heard.push_back(std::string("swipe ") + Testing::DirectionName(s.direction));
    }

private:
    static void Hear(const char* what, int id) { g_heard.push_back(std::string(what) + " " + std::to_string(id)); }
};

class BaseTouchInputTest : public Testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        g_heard.clear();
    }
    // Swapping with an empty list hands the lines over and clears the log, so each check sees only
    // what came since the last one.
    Lines Heard() {
        Lines taken;
        taken.swap(g_heard);
        return taken;
    }
    // Adds up the five lists a listener uses. Tests compare the sum with a count taken before the
    // probe exists, so other subscribers do not matter.
    std::size_t Subscriptions(const TouchManager& m) {
        return m.OnTouchDown.Count() + m.OnTouchHeld.Count() + m.OnTouchUp.Count() + m.OnTap.Count() +
               m.onSwipe.Count();
    }
};

TEST_F(BaseTouchInputTest, AnEnabledListenerHearsItsFiveGesturesInTheManagersOrder) {
    SpawnHandler();
    runtime->CreateObject("Gestures").AddComponent<GestureProbe>();
    // One held frame is 1/60 s, short enough for a tap, and 700 px is far enough for a swipe, so
    // one drag gives both.
    Drag(0, {100, 900}, {800, 900});
    EXPECT_EQ(Heard(), (Lines{"down 0", "held 0", "tap 0", "up 0", "swipe RIGHT"}));
}

TEST_F(BaseTouchInputTest, DisablingMidTouchLeavesNoSubscriptionAndEnablingAgainSubscribesOnce) {
    SpawnHandler();
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    const std::size_t before = Subscriptions(manager);
    auto& probe = runtime->CreateObject("Gestures").AddComponent<GestureProbe>();
    EXPECT_EQ(Subscriptions(manager), before + 5);

    touches->Down(0, {100, 100});
    Frame();
    // The finger is still down here. Its release comes after the unsubscribing, so only the down
    // line is heard.
    probe.SetEnabled(false);
    EXPECT_EQ(Subscriptions(manager), before);
    touches->Up(0);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"down 0"}));

    probe.SetEnabled(true);
    EXPECT_EQ(Subscriptions(manager), before + 5);
    touches->Tap(0, {100, 100});
    Frames(2);
    EXPECT_EQ(Heard(), (Lines{"down 0", "tap 0", "up 0"})) << "each once";

    runtime->Destroy(probe.Owner());
    Frame();
    EXPECT_EQ(Subscriptions(manager), before) << "destruction disables first";
}

}  // namespace
