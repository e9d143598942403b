/*
 * Checks how the touch manager turns the speed of a finger into a single move direction per touch.
 * Each test prepares the settings or the manager, then the local Drag plays a list of steps, one
 * per frame, and returns the lines raised during those steps. The speed thresholds come from a
 * sensitivity and the screen size, so the expected values are worked out for 1080 x 1920.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "engine/Core/Time.h"

using namespace Engine;
using namespace VantorTools::TouchInput;
using Testing::Lines;

namespace {

class MoveTypeTest : public Testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        // Without this, each step would add a "held 0" line to the move lines that Drag returns.
        events.withHeld = false;
    }
    // A touch that moves by each step in turn, one frame apiece; the move events it raised.
    Lines Drag(const std::vector<Vector2>& steps) {
        Vector2 at{540, 960};
        touches->Down(0, at);
        // Frame also empties the log, so the down line is dropped here and the release lines are
        // dropped after the loop.
        Frame();
        Lines moves;
        for (const Vector2& step : steps) {
            at += step;
            touches->Move(0, at);
            for (const std::string& line : Frame()) moves.push_back(line);
        }
        touches->Up(0);
        Frame();
        return moves;
    }
};

TEST_F(MoveTypeTest, TheFirstFastEnoughFrameOfATouchReportsItsDirection) {
    // Sensitivity 0.5 on 1080 x 1920: 540 px/s across, 960 px/s up, so 9 and 16 px in a 1/60 s frame.
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    EXPECT_TRUE(settings->useMoveType) << "written into the shared asset";
    EXPECT_EQ(manager.MoveTypeTresholds(), Vector2(540, 960));

    struct Case {
        std::vector<Vector2> steps;
        Lines moves;
    };
    // In the last case 5 px is 300 px/s, under 540, so nothing is reported. Then 20 px down is
    // 1200 px/s, over 960, and gives Down. The 30 px to the right is faster still but comes too
    // late for this touch.
    const std::vector<Case> cases = {
        {{{10, 0}}, {"move Right"}},
        {{{-10, 0}}, {"move Left"}},
        {{{0, 17}}, {"move Up"}},
        {{{0, -17}}, {"move Down"}},
        {{{8, 15}}, {}},                               // just under both thresholds
        {{{10, -30}}, {"move Right"}},                 // fast on both axes: across wins
        {{{5, 0}, {0, -20}, {30, 0}}, {"move Down"}},  // one per touch, the first that is fast enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.moves));
        EXPECT_EQ(Drag(c.steps), c.moves);
    }
    // Still the result of the last case: the release does not clear it.
    EXPECT_EQ(manager.LastMoveType(), TouchManager::TouchMoveType::Down);

    manager.DeactivateMoveTypes();
    EXPECT_EQ(Drag({{50, 0}}), Lines{});
}

TEST_F(MoveTypeTest, SensitivityConvertsToPixelsPerSecondOfTheScreen) {
    TouchManager& manager = Start();
    EXPECT_EQ(manager.MoveTypeTresholds(), Vector2(0, 0)) << "until a sensitivity is set";
    // The threshold is the part of the screen left over by the sensitivity: 0.25 * 1080 = 270 and
    // 0.25 * 1920 = 480.
    manager.SetSensitivity(0.75f);
    EXPECT_EQ(manager.MoveTypeTresholds(), Vector2(270, 480));
    // Values outside 0 to 1 act like the nearest end: 2 gives zero thresholds and -1 gives the
    // whole screen.
    manager.SetSensitivity(2.0f);
    EXPECT_EQ(manager.MoveTypeTresholds(), Vector2(0, 0));
    manager.SetSensitivity(-1.0f);
    EXPECT_EQ(manager.MoveTypeTresholds(), Vector2(1080, 1920));
}

TEST_F(MoveTypeTest, AnAssetThatTurnsMoveTypesOnStartsWithItsSensitivity) {
    // Set before Start and with no call to ActivateMoveTypes, so the asset alone switches the
    // feature on.
    settings->useMoveType = true;
    settings->moveTypeSensitivity = 0.9f;
    TouchManager& manager = Start();
    EXPECT_NEAR(manager.MoveTypeTresholds().x, 108.0f, 1e-3);
    EXPECT_NEAR(manager.MoveTypeTresholds().y, 192.0f, 1e-3);
    // The first step, 1 px or 60 px/s, stays below the threshold of 108, so the second one makes
    // the report.
    EXPECT_EQ(Drag({{1, 0}, {2, 0}}), (Lines{"move Right"})) << "2 px a frame is 120 px/s";
}

TEST_F(MoveTypeTest, APausedGameJudgesNoSpeed) {
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    // With no game time passing there is no speed to measure, so even 200 px in a frame reports
    // nothing. The same drag reports once time runs again.
    runtime->SetTimeScale(0.0f);
    EXPECT_EQ(Drag({{200, 0}}), Lines{});
    runtime->SetTimeScale(1.0f);
    EXPECT_EQ(Drag({{200, 0}}), (Lines{"move Right"}));
}

}  // namespace
