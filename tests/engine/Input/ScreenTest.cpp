/*
 * Checks the static Screen state: resolution, safe area, density, native resolution and sleep
 * timeout, along with the notices sent when the first two change. The fixture subscribes counters
 * to both notices, so a test can tell a real change from a repeated or rejected one. Every setter
 * reports acceptance through its return value, and a rejected call leaves the earlier value in
 * place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input/Screen.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class ScreenTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        resolutionSub = Screen::ResolutionChanged().Add([this] { ++resolutionChanges; });
        safeAreaSub = Screen::SafeAreaChanged().Add([this] { ++safeAreaChanges; });
    }
    void TearDown() override {
        // The callbacks capture this fixture, while the lists are reached through static calls, so
        // they are removed before the fixture goes away.
        Screen::ResolutionChanged().Remove(resolutionSub);
        Screen::SafeAreaChanged().Remove(safeAreaSub);
        RuntimeFixture::TearDown();
    }

    int resolutionChanges = 0;
    int safeAreaChanges = 0;
    CallbackList<>::Subscription resolutionSub = 0;
    CallbackList<>::Subscription safeAreaSub = 0;
};

TEST_F(ScreenTest, HeadlessDefaultsAreAPortraitPhone) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 440.0f);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Screen::NativeWidth(), 1080);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SystemSetting);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, AResolutionChangeIsAnnouncedOnceAndTheWholeScreenSafeAreaFollows) {
    EXPECT_TRUE(Screen::SetResolution(720, 1280));
    EXPECT_TRUE(Screen::SetResolution(720, 1280));  // no change, no notice
    EXPECT_EQ(resolutionChanges, 1);
    // No explicit safe area is set, so the area follows the screen and the single real change
    // gives one notice of each kind.
    EXPECT_EQ(safeAreaChanges, 1);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(Screen::NativeWidth(), 720);

    EXPECT_FALSE(Screen::SetResolution(0, 1280));
    EXPECT_FALSE(Screen::SetResolution(720, -1));
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(resolutionChanges, 1);

    EXPECT_TRUE(Screen::SetResolution(1920, 1080));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Landscape);

    Screen::ResetToDefaults();
    EXPECT_EQ(Screen::Width(), 1080);
    // The three changes are to 720 x 1280, to 1920 x 1080 and back to the default.
    EXPECT_EQ(resolutionChanges, 3);
}

TEST_F(ScreenTest, ASetSafeAreaStaysWithinTheScreen) {
    EXPECT_TRUE(Screen::SetSafeArea({0, 100, 1080, 1700}));  // a notch at the top, a bar at the bottom
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 1700}));
    EXPECT_EQ(safeAreaChanges, 1);

    Screen::SetResolution(1080, 1600);  // now it would stick out at the top
    // The area would reach 100 + 1700 = 1800 on a screen 1600 high, so its height is cut to 1500.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 1500}));
    EXPECT_EQ(safeAreaChanges, 2);

    Screen::SetResolution(1080, 2400);  // a taller screen does not widen an explicit area
    // The cut did not replace the requested area: all 1700 return once 1800 fits into 2400.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 1700}));

    EXPECT_FALSE(Screen::SetSafeArea({0, 0, -5, 100}));
    EXPECT_FALSE(Screen::SetSafeArea({0, 0, NAN, 100}));
    EXPECT_TRUE(log.Contains("safe area"));

    Screen::ResetSafeArea();
    // Dropping the explicit area makes it cover the whole screen again.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 2400}));
}

TEST_F(ScreenTest, DensityNativeResolutionAndSleepTimeoutAreValidated) {
    EXPECT_TRUE(Screen::SetDpi(320.0f));
    EXPECT_TRUE(Screen::SetDpi(0.0f));  // a display that does not know
    EXPECT_FALSE(Screen::SetDpi(-1.0f));
    EXPECT_FALSE(Screen::SetDpi(INFINITY));
    EXPECT_FLOAT_EQ(Screen::Dpi(), 0.0f);

    EXPECT_TRUE(Screen::SetNativeResolution(1440, 2560));
    Screen::SetResolution(720, 1280);
    // Once set explicitly, the native resolution no longer follows SetResolution.
    EXPECT_EQ(Screen::NativeWidth(), 1440);
    EXPECT_EQ(Screen::NativeHeight(), 2560);
    EXPECT_FALSE(Screen::SetNativeResolution(1440, 0));
    // Zero for both sides clears the explicit value, so the native size follows the current
    // resolution again; zero for just one side is refused.
    EXPECT_TRUE(Screen::SetNativeResolution(0, 0));
    EXPECT_EQ(Screen::NativeWidth(), 720);

    EXPECT_TRUE(Screen::SetSleepTimeout(Screen::NeverSleep));
    EXPECT_EQ(Screen::SleepTimeout(), -1);
    EXPECT_TRUE(Screen::SetSleepTimeout(30));
    // Negative values are not accepted in general: -1 passes as NeverSleep, but -3 is refused and
    // the 30 stays.
    EXPECT_FALSE(Screen::SetSleepTimeout(-3));
    EXPECT_EQ(Screen::SleepTimeout(), 30);
}

}  // namespace
