/*
 * Checks swipe recognition at two levels. The fixture tests send scripted touches through the
 * manager and look at both the raised lines and the swipe record it keeps, including what happens
 * when the time limit runs out. The last test uses SwipeInfo alone, with no runtime, to pin down
 * how a movement becomes an angle and the angle a direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"

using namespace Engine;
using namespace VantorTools::TouchInput;
using Testing::Lines;

namespace {

class SwipeTest : public Testing::TouchFixture {
protected:
    // Down at `from`, held there for `heldFrames` frames, one frame at `to`, then released.
    Lines Swipe(Vector2 from, Vector2 to, int heldFrames = 0) {
        touches->Down(0, from);
        Frame();
        Frames(heldFrames);
        touches->Move(0, to);
        Frame();
        touches->Up(0);
        // The earlier Frame calls have emptied the log, so this returns the lines of the release
        // frame alone.
        return Frame();
    }
};

TEST_F(SwipeTest, AReleasedSwipeIsReportedByDirectionOnlyWhenLongAndQuickEnough) {
    struct Case {
        const char* name;
        Vector2 move;
        int heldFrames;
        bool reported;
        SwipeInfo::Direction direction;
        float angle;
    };
    using D = SwipeInfo::Direction;
    // The swipes must cover 500 px, which itself still counts, within one second. Thirty held
    // frames take 0.5 s and pass, while ninety take 1.5 s and fail although the 520 px are long
    // enough.
    const std::vector<Case> cases = {
        {"right", {520, 0}, 30, true, D::RIGHT, 90.0f},          {"up", {0, 600}, 0, true, D::UP, 0.0f},
        {"down", {0, -600}, 0, true, D::DOWN, 180.0f},           {"left", {-520, 0}, 0, true, D::LEFT, 270.0f},
        {"exactly the minimum", {0, 500}, 0, true, D::UP, 0.0f}, {"too short", {400, 0}, 0, false, D::UP, 0.0f},
        {"too slow", {520, 0}, 90, false, D::UP, 0.0f},
    };
    events.withHeld = false;
    TouchManager& manager = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 from{540, 960};  // every end stays on the screen
        const Lines released = Swipe(from, from + c.move, c.heldFrames);
        // The swipe line comes after the tap and up lines of the same frame, so only the last line
        // is tested. The empty check must come first, since back() needs an element.
        const bool reported = !released.empty() && released.back().rfind("swipe", 0) == 0;
        EXPECT_EQ(reported, c.reported);
        const SwipeInfo& swipe = manager.Swipe();
        // A swipe that is not reported has no result worth comparing, so for those cases only the
        // cancelled flag is checked.
        if (c.reported) {
            EXPECT_EQ(swipe.direction, c.direction);
            EXPECT_NEAR(swipe.angle, c.angle, 1e-3);
            EXPECT_NEAR(swipe.length, glm::length(c.move), 1e-3);
            EXPECT_EQ(swipe.start, from);
            EXPECT_EQ(swipe.end, from + c.move);
            EXPECT_TRUE(swipe.ended);
            EXPECT_FALSE(swipe.started);
        }
        // Sixty frames make up the full second. The short swipe was released in time, so it goes
        // unreported without being cancelled.
        EXPECT_EQ(swipe.cancelled, c.heldFrames >= 60) << "only the slow one ran out of time";
    }
}

TEST_F(SwipeTest, TheTrackerCancelsOnceItsTimeRunsOut) {
    TouchManager& manager = Start();
    touches->Down(0, {500, 900});
    Frame();
    EXPECT_TRUE(manager.Swipe().started);
    // The timer counts down from one second, so thirty frames later half a second is left.
    EXPECT_FLOAT_EQ(manager.SwipeTimer(), 1.0f);
    Frames(30);
    EXPECT_TRUE(manager.Swipe().started);
    EXPECT_NEAR(manager.SwipeTimer(), 0.5f, 1e-4);
    // That makes 62 frames or about 1.03 s, two more than the limit needs, so rounding in the
    // frame times cannot decide the result.
    Frames(32);
    EXPECT_FALSE(manager.Swipe().started);
    EXPECT_TRUE(manager.Swipe().cancelled);
    // Cancelling also clears the start point, which was (500, 900).
    EXPECT_EQ(manager.Swipe().start, Vector2(0, 0));
}

TEST(SwipeInfoTest, DirectionsSplitAtTheDiagonalsClockwiseFromUp) {
    struct Case {
        Vector2 move;
        float angle;
        SwipeInfo::Direction direction;
    };
    using D = SwipeInfo::Direction;
    using VantorTools::TouchInput::SwipeInfo;
    // Angles run clockwise from up: right is 90, down 180, left 270. A move of (-1, 1000) leans
    // about 0.06 degrees to the left of up, hence 359.94 and not a negative angle. A move of no
    // length counts as angle 0 and so as UP.
    const std::vector<Case> cases = {
        {{-100, 100}, 315.0f, D::UP},    {{100, 100}, 45.0f, D::RIGHT}, {{100, -100}, 135.0f, D::DOWN},
        {{-100, -100}, 225.0f, D::LEFT}, {{-1, 1000}, 359.94f, D::UP},  {{0, 0}, 0.0f, D::UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        SwipeInfo swipe;
        swipe.Start(3, {200, 200});
        swipe.End(Vector2(200, 200) + c.move);
        EXPECT_EQ(swipe.id, 3);
        EXPECT_NEAR(swipe.angle, c.angle, 1e-2);
        EXPECT_EQ(swipe.direction, c.direction);
        // The stored direction must agree with the one worked out from the angle alone.
        EXPECT_EQ(SwipeInfo::DirectionOf(c.angle), c.direction);
    }
    // The quadrant edges themselves, as angles.
    EXPECT_EQ(SwipeInfo::DirectionOf(315.0f), D::UP);
    // Each quadrant owns its lower edge but not its upper one, so 315 is UP and 314.99 still LEFT.
    // UP runs through zero, from 315 up to but not including 45.
    EXPECT_EQ(SwipeInfo::DirectionOf(314.99f), D::LEFT);
    EXPECT_EQ(SwipeInfo::DirectionOf(45.0f), D::RIGHT);
    EXPECT_EQ(SwipeInfo::DirectionOf(44.99f), D::UP);
    EXPECT_EQ(SwipeInfo::DirectionOf(135.0f), D::DOWN);
    EXPECT_EQ(SwipeInfo::DirectionOf(225.0f), D::LEFT);
}

}  // namespace
