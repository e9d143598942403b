/*
 * Drives two fingers at once and checks the pinch and turn events, together with the values the
 * detector leaves in its static members. Finger 0 is the origin and finger 1 gives distance and
 * angle; an event's amount is the change since the frame before, with turns scaled by
 * pinchTurnRatio. Once two fingers are down, single-finger events stop until the gesture has
 * ended, save for the late release of a finger that was already down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "engine/Math/Mathf.h"
#include "VantorTools/TouchInput/PinchDetector.h"

using namespace Engine;
using namespace VantorTools::TouchInput;
using Testing::Lines;
using VantorTools::TouchInput::PinchDetector;

namespace {

class TwoFingerTest : public Testing::TouchFixture {
protected:
    // Set before a test calls Start(), so the manager starts with two slots and two-finger
    // gestures on.
    void SetUp() override {
        TouchFixture::SetUp();
        settings->overrideDoubleTouchMode = false;
        settings->useTwoFingerTouch = true;
        settings->MaxSimultaneousTouch = 2;
    }
};

TEST_F(TwoFingerTest, SpreadingAndTurningTwoFingersRaisePinchAndTurn) {
    TouchManager& manager = Start();
    touches->Down(0, {400, 1000});
    touches->Down(1, {600, 1000});
    EXPECT_EQ(Frame(), Lines{}) << "two fingers begin: no single-finger events, nothing moved yet";
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::DOUBLE);

    touches->Move(1, {700, 1000});  // 200 px apart becomes 300, same angle
    EXPECT_EQ(Frame(), (Lines{"pinch"}));
    EXPECT_NEAR(events.amounts.back(), 100.0f, 1e-3);
    EXPECT_NEAR(PinchDetector::pinchDistance, 300.0f, 1e-3);

    // Finger 1 goes from (300, 0) to (0, 300) relative to finger 0: the distance does not change,
    // so no pinch comes with the turn.
    touches->Move(1, {400, 1300});  // a quarter turn counter-clockwise, still 300 px apart
    EXPECT_EQ(Frame(), (Lines{"turn"}));
    EXPECT_NEAR(events.amounts.back(), 90.0f * PinchDetector::pinchTurnRatio, 1e-2);
    EXPECT_NEAR(PinchDetector::turnAngle, 90.0f, 1e-3);

    // The gap shrinks by 0.05 px to 299.95 and the angle stays; both results then read 0 and do
    // not keep the last 300 and 90.
    touches->Move(0, {400, 1000.05f});  // below both minimums
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(PinchDetector::pinchDistance, 0.0f);
    EXPECT_EQ(PinchDetector::turnAngle, 0.0f);

    touches->Up(0);
    touches->Up(1);
    EXPECT_EQ(Frames(2), Lines{});
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::NONE);
    touches->Tap(0, {100, 100});
    EXPECT_EQ(Frames(3), (Lines{"down 0", "upNoDrag 0", "tap 0", "up 0"})) << "one finger works again";
}

TEST_F(TwoFingerTest, TurningTakesTheShortWayRoundAndPinchingInIsNegative) {
    Start();
    const Vector2 centre{500, 1000};
    auto around = [&](float degrees, float distance) {
        const float radians = degrees * Mathf::Deg2Rad;
        return centre + distance * Vector2(std::cos(radians), std::sin(radians));
    };
    touches->Down(0, centre);
    touches->Down(1, around(350.0f, 100.0f));
    Frame();
    touches->Move(1, around(10.0f, 100.0f));  // across 0: 20 degrees, not -340
    EXPECT_EQ(Frame(), (Lines{"turn"}));
    touches->Move(1, {550, 1000});  // to 0 degrees and 50 px apart
    EXPECT_EQ(Frame(), (Lines{"pinch", "turn"}));
    // One amount from the first turn, then two from the last frame, pinch first: 50 - 100 = -50 px
    // and 0 - 10 = -10 degrees.
    ASSERT_EQ(events.amounts.size(), 3u);
    EXPECT_NEAR(events.amounts[0], 20.0f * PinchDetector::pinchTurnRatio, 1e-2);
    EXPECT_NEAR(events.amounts[1], -50.0f, 1e-3);
    EXPECT_NEAR(events.amounts[2], -10.0f * PinchDetector::pinchTurnRatio, 1e-2);
}

TEST_F(TwoFingerTest, AFirstFingerLiftedDuringATwoFingerGestureIsLetGo) {
    Start();
    touches->Down(0, {100, 100});
    EXPECT_EQ(Frame(), (Lines{"down 0"}));
    touches->Down(1, {800, 800});
    EXPECT_EQ(Frame(), Lines{});
    touches->Up(0);
    EXPECT_EQ(Frame(), Lines{}) << "the release falls in a two-finger frame";
    EXPECT_EQ(Frame(), (Lines{"up 0"})) << "let go next frame, as interrupted: no tap";
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER().CurrentFinger(0), nullptr);
    // Finger 1 joined as the second finger and never gave a "down", so its release is silent as
    // well.
    touches->Up(1);
    EXPECT_EQ(Frames(2), Lines{});
}

TEST(PinchDetectorTest, AnglesRunCounterClockwiseFromTheRight) {
    struct Case {
        Vector2 to;
        float angle;
    };
    // Angles are not negative, so (1, -1) gives 315 and not -45; two fingers on one spot have no
    // direction and give 0.
    for (const Case c : {Case{{1, 0}, 0.0f}, Case{{0, 1}, 90.0f}, Case{{-1, 0}, 180.0f}, Case{{0, -1}, 270.0f},
                         Case{{1, -1}, 315.0f}, Case{{0, 0}, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        EXPECT_NEAR(PinchDetector::Angle({10, 10}, Vector2(10, 10) + c.to), c.angle, 1e-3);
    }
}

}  // namespace
