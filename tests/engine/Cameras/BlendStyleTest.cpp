/*
 * Pins the shape of the camera blend curves and the rules of a blend definition. BlendStyleWeight
 * is sampled at quarters of the way, beyond the end and at NaN; CameraBlendDefinition is then
 * checked for playability, weight and duration, including the values that turn a blend into a cut.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Cameras/CameraBlendDefinition.h"

using namespace Engine;

namespace {

TEST(BlendStyleTest, EachStyleRunsFromZeroToOneAlongItsOwnCurve) {
    struct Case {
        BlendStyle style;
        float quarter, half, threeQuarters;
    };
    // At a quarter of the way, EaseInOut is 3t²-2t³ = 0.15625, EaseIn 2t²-t³ = 0.109375 and HardIn
    // t³ = 0.015625. EaseOut and HardOut are the mirrored forms: HardOut gives 1-0.75³ = 0.578125.
    const Case cases[] = {
        {BlendStyle::Linear, 0.25f, 0.5f, 0.75f},           {BlendStyle::EaseInOut, 0.15625f, 0.5f, 0.84375f},
        {BlendStyle::EaseIn, 0.109375f, 0.375f, 0.703125f}, {BlendStyle::EaseOut, 0.296875f, 0.625f, 0.890625f},
        {BlendStyle::HardIn, 0.015625f, 0.125f, 0.421875f}, {BlendStyle::HardOut, 0.578125f, 0.875f, 0.984375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, 0.25f), c.quarter);
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, 0.5f), c.half);
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, 0.75f), c.threeQuarters);
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, 2.0f), 1.0f) << "clamped past the end";
        EXPECT_FLOAT_EQ(BlendStyleWeight(c.style, std::nanf("")), 0.0f);
    }
    EXPECT_FLOAT_EQ(BlendStyleWeight(BlendStyle::Cut, 0.0f), 1.0f) << "a cut is at its end at once";
}

TEST(BlendStyleTest, CustomReadsItsCurveAndCutsWithoutOne) {
    CameraBlendDefinition custom{BlendStyle::Custom, 2.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f)};
    EXPECT_TRUE(custom.IsPlayable());
    // Weight takes the fraction of the blend, not seconds: halfway along a curve that climbs to
    // 0.5 it reads 0.25, whatever the duration of 2.
    EXPECT_FLOAT_EQ(custom.Weight(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(custom.Duration(), 2.0f);

    custom.customCurve = {};
    EXPECT_FALSE(custom.IsPlayable());
    EXPECT_FLOAT_EQ(custom.Weight(0.1f), 1.0f);
    EXPECT_FALSE((CameraBlendDefinition{static_cast<BlendStyle>(12), 1.0f, {}}.IsPlayable()));
    // A cut lasts no time even when 3 is asked for, and a negative time counts as zero.
    EXPECT_FLOAT_EQ((CameraBlendDefinition{BlendStyle::Cut, 3.0f, {}}.Duration()), 0.0f);
    EXPECT_FLOAT_EQ((CameraBlendDefinition{BlendStyle::Linear, -1.0f, {}}.Duration()), 0.0f);
}

}  // namespace
