/*
 * Checks the values an animation curve gives between, at and beyond its keys, and that it survives
 * a trip through JSON. The tests share no state: each builds its own curve from a preset, a key
 * list, AddKey or JSON and compares Evaluate with values worked out by hand. The JSON test goes
 * through the functions of the registered type description, not through the curve's own methods.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Reflection/TypeDesc.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/UI/AnimationCurve.h"

using namespace Engine;

namespace {

TEST(AnimationCurveTest, PresetsEvaluateAsTheirNamesSay) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f) << t;
        EXPECT_NEAR(ease.Evaluate(t), t * t * (3.0f - 2.0f * t), 1e-6f) << t;  // smoothstep
    }
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end
    // Neither axis starts at zero here: time 3 is midway between 2 and 4, so the value is midway
    // between 10 and 20.
    const AnimationCurve scaled = AnimationCurve::Linear(2.0f, 10.0f, 4.0f, 20.0f);
    EXPECT_NEAR(scaled.Evaluate(3.0f), 15.0f, 1e-5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 7.0f).Evaluate(0.3f), 7.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegments) {
    // An overshoot, like a pop that goes past its size and settles.
    AnimationCurve pop({{0.0f, 0.0f, 0.0f, 4.0f}, {0.7f, 1.1f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    float highest = 0.0f;
    // The samples include 0.7, the time of the middle key. The curve climbs up to that key and is
    // flat there, so the highest sample is the key's own value, 1.1.
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, pop.Evaluate(static_cast<float>(i) / 100.0f));
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(pop.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(pop.Evaluate(0.7f), 1.1f);
    // The slope leaving the first key is its out tangent.
    EXPECT_NEAR((pop.Evaluate(0.001f) - pop.Evaluate(0.0f)) / 0.001f, 4.0f, 0.05f);
    // An infinite tangent holds the value until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    // Each key lists time, value, in tangent and out tangent. Even at 0.99 the first value holds,
    // and the jump to 2 comes exactly at the second key.
    AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, inf, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurveTest, OutsideItsKeysItClampsLoopsOrPingPongs) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 1.0f);
    curve.SetPostWrapMode(WrapMode::Loop);
    // The keys span 0 to 2, so looping maps 2.5 to 0.5, a quarter of the way up.
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.25f, 1e-5f);
    curve.SetPostWrapMode(WrapMode::PingPong);
    // Ping-pong reflects instead: 2.5 becomes 1.5 on the way back, giving 0.75. A full there and
    // back takes 4, so 4.5 is the same as 0.5.
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.75f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(4.5f), 0.25f, 1e-5f);
    curve.SetPreWrapMode(WrapMode::Loop);
    // Before the first key, looping wraps -0.5 to 1.5. The mode for this side is set separately
    // from the one after the last key.
    EXPECT_NEAR(curve.Evaluate(-0.5f), 0.75f, 1e-5f);
    // No keys: no curve.
    EXPECT_FALSE(AnimationCurve().HasKeys());
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve added;
    // Added out of time order on purpose: the keys are kept sorted by time, so the one at time 0
    // comes first.
    added.AddKey({1.0f, 5.0f});
    added.AddKey({0.0f, 3.0f});
    EXPECT_FLOAT_EQ(added.Keys().front().value, 3.0f);
}

TEST(AnimationCurveTest, CurvesLoadFromTheirJson) {
    const Json json = Json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                              {"time": 0.5, "value": 2, "inTangent": 0, "outTangent": 0}],
                                     "postWrapMode": "PingPong"})");
    AnimationCurve curve;
    DeserializeContext context;
    ASSERT_TRUE(TypeOf<AnimationCurve>().fromJson(&curve, json, TypeOf<AnimationCurve>(), context, JsonPath("curve")));
    EXPECT_TRUE(context.errors.empty());
    ASSERT_EQ(curve.Length(), 2);
    // Both tangents are flat, so the segment is symmetric and passes the mean of 0 and 2 at its
    // middle.
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.0f, 1e-5f);
    EXPECT_EQ(curve.PostWrapMode(), WrapMode::PingPong);
    // Writes the loaded curve back to JSON and reads that into a second curve; equality of the two
    // shows that nothing is lost on the way.
    SerializeContext writing;
    AnimationCurve copy;
    TypeOf<AnimationCurve>().fromJson(&copy, TypeOf<AnimationCurve>().toJson(&curve, TypeOf<AnimationCurve>(), writing),
                                      TypeOf<AnimationCurve>(), context, JsonPath("copy"));
    EXPECT_EQ(copy, curve);
}

}  // namespace
