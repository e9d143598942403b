/*
 * Checks the easing curves at their ends, at their midpoint and beyond their range, one test
 * instance per ease. A second test compares six In curves with their Out partners at other points,
 * which catches errors the midpoint alone would miss.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Tween/Ease.h"

using namespace Engine;

namespace {

// Halves follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25, and InExpo gives 2^(10 * (0.5 -
// 1)) = 2^-5 = 0.03125.
struct EaseCase {
    Ease ease;
    float half;  // the ease's value at t = 0.5, from its closed form
};

// GoogleTest finds this by argument-dependent lookup and prints the ease's number instead of raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* out) { *out << "ease " << static_cast<int>(c.ease); }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, StartAndEndExactlyAndMatchTheirCurveHalfway) {
    const EaseCase c = GetParam();
    // The ends are compared exactly, so a tween lands on its end value. The plain InExpo formula
    // would give 2^-10, about 0.001, at 0.
    EXPECT_EQ(Eases::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Eases::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Eases::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    // Progress outside [0, 1] is held at the ends.
    EXPECT_EQ(Eases::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Eases::Evaluate(c.ease, 1.5f), 1.0f);
}

// Back and elastic eases may leave the range 0 to 1 between the ends. Unset is expected to match
// OutQuad's 0.75. The ease's number becomes the test name, so each ease may appear only once.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.29289322f}, EaseCase{Ease::OutSine, 0.70710678f},
        EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
        EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
        EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.13397460f}, EaseCase{Ease::OutCirc, 0.86602540f},
        EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InElastic, -0.015625f}, EaseCase{Ease::OutElastic, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
        EaseCase{Ease::InOutBounce, 0.5f}, EaseCase{Ease::Unset, 0.75f}),
    [](const ::testing::TestParamInfo<EaseCase>& param) { return std::to_string(static_cast<int>(param.param.ease)); });

// Turning a curve half a turn about its centre swaps In and Out: InQuad(0.3) is 0.09, and 1 -
// OutQuad(0.7) is 1 - 0.91.
TEST(EaseTest, InAndOutMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
                             {Ease::InBack, Ease::OutBack}, {Ease::InBounce, Ease::OutBounce},
                             {Ease::InCirc, Ease::OutCirc}, {Ease::InSine, Ease::OutSine}};
    for (const auto& pair : pairs) {
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
            EXPECT_NEAR(Eases::Evaluate(pair[0], t), 1.0f - Eases::Evaluate(pair[1], 1.0f - t), 1e-5f)
                << static_cast<int>(pair[0]) << " at " << t;
        }
    }
}

}  // namespace
