#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"

using namespace Engine;

namespace {

class TapCountTest : public Testing::InputFixture {
protected:
    // The tap count of the touch that begins in `frame`.
    int TapCountAt(std::uint64_t frame) {
        while (runtime->FrameCount() < frame) runtime->Step();
        for (const Touch& touch : input->Touches()) {
            if (touch.phase == TouchPhase::Began) return touch.tapCount;
        }
        ADD_FAILURE() << "no touch began in frame " << frame;
        return -1;
    }
};

struct TapCase {
    const char* name;
    float dpi;
    int holdFrames;       // from the first touch's Began frame to its Ended frame
    bool firstStrays;     // the first touch wanders 200 pixels away and back while held
    int gapFrames;        // from the first touch's Ended frame to the second's Began frame
    float secondOffsetX;  // where the second touch lands, from the first
    int expected;
};

TEST_F(TapCountTest, ASecondTouchSoonAfterATapNearItCountsTwo) {
    // At 440 dpi the radius is 88 pixels; 0.3 s is 18 frames of 1/60 s; a tap lasts at most 30 frames.
    const std::vector<TapCase> cases = {
        {"quick and near", 440, 3, false, 6, 80, 2},
        {"too late", 440, 3, false, 30, 0, 1},
        {"too far", 440, 3, false, 6, 100, 1},
        {"the first was a long press", 440, 40, false, 6, 0, 1},
        {"the first was a drag", 440, 4, true, 6, 0, 1},
        {"the radius follows the density", 160, 3, false, 6, 40, 1},
        {"an unknown density uses 160 dpi", 0, 3, false, 6, 30, 2},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Screen::SetDpi(c.dpi);
        const Vector2 p{400, 600};
        const std::uint64_t ended = 1 + static_cast<std::uint64_t>(c.holdFrames);
        touches->DownAt(1, 0, p);
        if (c.firstStrays) {
            touches->MoveAt(2, 0, p + Vector2(200, 0));
            touches->MoveAt(3, 0, p);
        }
        touches->UpAt(ended, 0, p);
        const std::uint64_t second = ended + static_cast<std::uint64_t>(c.gapFrames);
        touches->DownAt(second, 0, p + Vector2(c.secondOffsetX, 0));
        EXPECT_EQ(TapCountAt(1), 1);
        EXPECT_EQ(TapCountAt(second), c.expected);
    }
}

TEST_F(TapCountTest, QuickTapsKeepCountingUntilAPause) {
    const Vector2 p{300, 300};
    std::vector<int> counts;
    for (std::uint64_t frame : {1u, 5u, 9u, 60u}) {
        touches->DownAt(frame, 0, p);
        touches->UpAt(frame + 1, 0, p);
        counts.push_back(TapCountAt(frame));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));

    // Another finger tapping at the same spot continues the count; the count stays for the whole touch.
    touches->DownAt(64, 3, p);
    EXPECT_EQ(TapCountAt(64), 2);
    Steps(3);
    EXPECT_EQ(input->FindTouch(3)->tapCount, 2);
}

}  // namespace
