/*
 * Checks numeric helpers against values worked out by hand: smoothing towards a target, rounding
 * and angle wrapping, and colours read from and written to hex text.
 */
#include <gtest/gtest.h>

#include "engine/Math/Color.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/SmoothDamp.h"

using namespace Engine;

namespace {

TEST(SmoothDampTest, ApproachesWithoutOvershootAndStopsAtTheTarget) {
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    // 200 steps of 1/60 s are over 3 s, many times the smoothing time of 0.05 s, so the value has
    // time to settle on 10.
    for (int i = 0; i < 200; ++i) {
        value = SmoothDamp(value, 10.0f, velocity, 0.05f, 1.0f / 60.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_FLOAT_EQ(value, 10.0f);

    // One step with the formula's numbers: T = 0.1, dt = 0.1 -> x = 2, k = 1 / (1 + 2 + 1.92 + 1.88).
    velocity = 0.0f;
    const float k = 1.0f / (1.0f + 2.0f + 0.48f * 4.0f + 0.235f * 8.0f);
    // This gives 1 - 3 / 6.8, about 0.559.
    const float expected = 1.0f + (-1.0f + (20.0f * -1.0f) * 0.1f) * k;
    EXPECT_NEAR(SmoothDamp(0.0f, 1.0f, velocity, 0.1f, 0.1f), expected, 1e-6f);

    // A step that would pass the target lands on it with zero velocity.
    Vector3 v3{100, 0, 0};
    EXPECT_EQ(SmoothDamp(Vector3{0.0f}, Vector3{1, 0, 0}, v3, 0.05f, 0.1f), (Vector3{1, 0, 0}));
    EXPECT_EQ(v3, Vector3{0.0f});
}

TEST(MathfTest, RoundingAndAngles) {
    // Halves round to the even neighbour: 2.5 goes down to 2, 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // An empty range yields 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
}

TEST(ColorTest, HexRoundTripAndRejectsJunk) {
    const auto color = Color::FromHex("#FF8000");
    ASSERT_TRUE(color);
    EXPECT_FLOAT_EQ(color->r, 1.0f);
    EXPECT_NEAR(color->g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(color->ToHex(), "#FF8000");
    EXPECT_FALSE(Color::FromHex("#GG0000"));
    EXPECT_FALSE(Color::FromHex("12345"));
}

}  // namespace
