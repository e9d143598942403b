/*
 * Checks how one tween behaves over its life: start, ease, delay, loops, relative and from modes,
 * seeking, killing, time scale and the value types it can drive. FloatTo tweens the fixture's
 * value; a test then plays time and compares that value, the answers of the tween handle and the
 * logged callbacks. Advance plays frames of 0.125 s by default, a length that is exact in binary,
 * so sums such as 0.5 or 1.25 carry no rounding error. Steps counts frames of 1/60 s instead.
 * Values at the end of a tween are compared exactly, those on the way with a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/Core/Component.h"
#include "engine/Core/SceneObject.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

class TweenTest : public Testing::TweenFixture {
protected:
    float value = 0.0f;
    std::vector<std::string> events;

    // No start value is passed: the tween gets it through the getter, so a test sets value
    // beforehand. The default ease applies unless the caller chains SetEase.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, PlaysFromTheNextFrameWithTheDefaultEaseAndLandsExactlyOnItsEnd) {
    // 0.7 + (0.1 - 0.7) is not 0.1 in floats: the end value has to be set as given.
    value = 0.7f;
    Tween tween = FloatTo(0.1f, 1.0f).OnComplete([&] {
        events.push_back("complete");
        EXPECT_EQ(value, 0.1f) << "the end value is set before on-complete";
    });
    EXPECT_EQ(value, 0.7f) << "nothing moves when the tween is made";
    Steps(30);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so the value is 0.7 - 0.45 = 0.25.
    EXPECT_NEAR(value, 0.7f - 0.6f * 0.75f, 1e-4f) << "out-quad by default: three quarters of the way at half time";
    EXPECT_TRUE(tween.IsPlaying());
    // Progress measures time, not the eased value, so it reads one half although the value has
    // gone three quarters of the way.
    EXPECT_NEAR(tween.ElapsedPercentage(), 0.5f, 1e-4f);
    Steps(30);
    EXPECT_EQ(value, 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween.IsActive());
    // Plays on after the end to show that on-complete is not called a second time.
    Steps(10);
    EXPECT_EQ(events.size(), 1u);
}

// Makes its tween from inside a frame's Update, which is where a tween could wrongly be charged
// for the frame in progress. The check on the handle keeps later updates from starting a new tween
// each frame.
class MakesATweenInUpdate : public Component {
public:
    float value = 0.0f;
    Tween tween;
    void Update() override {
        if (!tween)
            tween =
                Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameTakesNoTimeFromThatFrame) {
    auto& maker = SceneObject::Create("maker").AddComponent<MakesATweenInUpdate>();
    // This frame creates the tween but does not move it. The 30 frames after it give exactly half,
    // so the full second needs 61 frames in all.
    Steps(1);
    ASSERT_TRUE(maker.tween.IsActive());
    EXPECT_EQ(maker.value, 0.0f);
    Steps(30);
    EXPECT_NEAR(maker.value, 0.5f, 1e-4f);
    Steps(30);
    EXPECT_EQ(maker.value, 1.0f);
    EXPECT_FALSE(maker.tween.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndIsNotPartOfTheDuration) {
    value = 1.0f;
    Tween tween = FloatTo(3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
    // Uses up the delay alone. The next 0.5 s is half of the duration, midway from 1 to 3, and the
    // tween ends 1.5 s after it was made.
    Advance(0.5);
    EXPECT_EQ(value, 1.0f);
    Advance(0.5);
    EXPECT_NEAR(value, 2.0f, 1e-5f);
    Advance(0.5);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(tween.IsActive());
}

struct LoopCase {
    const char* name;
    LoopType type;
    // Number of times the tween plays; -1 repeats it forever.
    int loops;
    Ease ease;
    // A multiple of the 0.125 s frame, so Advance lands on it exactly. Where it lies past the last
    // loop, the case checks the value the ended tween leaves behind.
    double at;
    float expected;  // value of a 0 -> 1 tween of 1 s per loop at `at` seconds
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of LoopCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtATimeOfALoopedTween) {
    const LoopCase c = GetParam();
    // The returned handle is dropped on purpose: a tween keeps playing without one.
    FloatTo(1.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
    Advance(c.at);
    EXPECT_NEAR(value, c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"RestartMidway", LoopType::Restart, 2, Ease::Linear, 1.25, 0.25f},
                      LoopCase{"RestartEnd", LoopType::Restart, 2, Ease::Linear, 3.0, 1.0f},
                      LoopCase{"YoyoBackMidway", LoopType::Yoyo, 2, Ease::Linear, 1.25, 0.75f},
                      // Backwards along the same curve: 1.25 s shows what 0.75 s showed.
                      LoopCase{"YoyoRetracesItsEase", LoopType::Yoyo, 2, Ease::InQuad, 1.25, 0.5625f},
                      LoopCase{"YoyoEvenLoopsEndAtTheStart", LoopType::Yoyo, 2, Ease::Linear, 3.0, 0.0f},
                      LoopCase{"YoyoOddLoopsEndAtTheEnd", LoopType::Yoyo, 3, Ease::Linear, 4.0, 1.0f},
                      LoopCase{"IncrementalMidway", LoopType::Incremental, 3, Ease::Linear, 1.25, 1.25f},
                      LoopCase{"IncrementalEnd", LoopType::Incremental, 3, Ease::Linear, 4.0, 3.0f},
                      LoopCase{"ForeverRestart", LoopType::Restart, -1, Ease::Linear, 10.5, 0.5f}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

TEST_F(TweenTest, LoopsCountIntoDurationAndProgress) {
    Tween tween = FloatTo(1.0f, 0.5f).SetLoops(3, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(tween.Duration(true), 1.5f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.5f);
    // One loop of 0.5 s is done and 0.25 s of the second has played. Passing true counts all
    // loops, 0.75 of 1.5 s, and false only the current one, 0.25 of 0.5 s.
    Advance(0.75);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    EXPECT_FLOAT_EQ(tween.Elapsed(true), 0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.25f);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(true), 0.5f);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(false), 0.5f);

    Tween forever = FloatTo(1.0f, 1.0f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(forever.Duration()));
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    value = 2.0f;
    // Relative means the end is an offset from the start: 2 + 3 = 5.
    FloatTo(3.0f, 1.0f).SetRelative();
    Advance(1.0);
    EXPECT_EQ(value, 5.0f);

    // From swaps the ends: the tween starts at the given 10 and plays back to the 5 the value held
    // before.
    FloatTo(10.0f, 1.0f).From();
    EXPECT_EQ(value, 10.0f) << "a from-tween sets its from value at once";
    Advance(1.0);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueWhereItWas) {
    Tween tween =
        FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
            events.push_back("kill");
        });
    Advance(0.5);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Advance(1.0);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndThenCallsBack) {
    Tween tween = FloatTo(1.0f, 1.0f)
                      .SetLoops(3, LoopType::Yoyo)
                      .OnComplete([&] { events.push_back("complete at " + std::to_string(value)); })
                      .OnKill([&] { events.push_back("kill"); });
    Advance(0.25);
    // Completing goes to the end of the last loop. With three yoyo loops that is forwards, so the
    // value is 1 and not 0. The event text records the value at the time of the call, which shows
    // that it was set first.
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete at 1.000000", "kill"}));
    tween.Kill(true);
    EXPECT_EQ(events.size(), 2u) << "an ended tween cannot end again";
}

TEST_F(TweenTest, AForeverTweenCompletedByKillStopsWhereItIs) {
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { events.push_back("c"); });
    Advance(2.5);
    // An endless tween has no end to jump to, so completion is skipped, on-complete stays silent
    // and the value remains halfway through the third loop.
    tween.Kill(true);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PauseGotoAndRestart) {
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25);
    tween.Pause();
    Advance(0.5);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    tween.Play();
    Advance(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-5f);

    tween.Goto(0.75f);
    EXPECT_NEAR(value, 0.75f, 1e-5f) << "goto applies the value at once";
    Advance(0.25);
    EXPECT_NEAR(value, 0.75f, 1e-5f) << "and pauses there";
    // The second argument keeps the tween playing after the jump, so 0.25 s later it stands at
    // 0.5.
    tween.Goto(0.25f, true);
    Advance(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-5f);

    // Puts the start value back at once and plays the whole second again, whatever position Goto
    // had left.
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    Advance(1.0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, GotoPastTheEndCompletes) {
    int completed = 0;
    Tween tween = FloatTo(4.0f, 1.0f).OnComplete([&] { ++completed; });
    // The target time lies beyond the one-second duration, so the tween ends inside this call,
    // with no frame played.
    tween.Goto(5.0f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesPlayOn) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    // SetUpdate(true) puts this tween on unscaled time, so it finishes during the 60 frames in
    // which the other one stands still.
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true);
    runtime->SetTimeScale(0.0f);
    Steps(60);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    runtime->SetTimeScale(2.0f);
    // At twice the speed, 30 frames of 1/60 s are one second of game time, just enough for the
    // scaled tween that has not moved so far.
    Steps(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, CustomCurveReplacesTheEase) {
    // The curve is 3t - 2t², which peaks at t = 0.75 with 2.25 - 1.125 = 1.125 and comes back to 1
    // at t = 1.
    Tween tween = FloatTo(1.0f, 1.0f).SetEase([](float t) { return t + 2.0f * t * (1.0f - t); });
    float highest = 0.0f;
    tween.OnUpdate([&] { highest = std::max(highest, value); });
    // With frames of 1/60 s the 45th falls on the peak, so the highest sampled value can be
    // compared with it closely.
    Advance(1.0, 1.0 / 60.0);
    EXPECT_NEAR(highest, 1.125f, 1e-3f) << "the curve's own overshoot, at three quarters";
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, VectorQuaternionAndColorTweens) {
    Vector3 point{1.0f, 2.0f, 3.0f};
    Tweens::To([&] { return point; }, [&](Vector3 v) { point = v; }, Vector3{3.0f, 2.0f, -1.0f}, 1.0f)
        .SetEase(Ease::Linear);

    // The short way from yaw 350 to yaw 10 passes yaw 0, not 180.
    Quaternion rotation = Quaternions::Euler(0.0f, 350.0f, 0.0f);
    const Quaternion end = Quaternions::Euler(0.0f, 10.0f, 0.0f);
    Tweens::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, end, 1.0f).SetEase(Ease::Linear);

    Color color = Color::Black();
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);

    // Halfway, each component is the mean of its ends: the point is (2, 2, 1), green is 0.25, and
    // alpha is 0.5 because black starts opaque. The rotation passes the identity; the long way
    // round would be about half a turn from it.
    Advance(0.5);
    EXPECT_TRUE(Approximately(point, Vector3{2.0f, 2.0f, 1.0f}, 1e-5f));
    EXPECT_NEAR(Quaternions::Angle(rotation, Quaternions::Identity), 0.0f, 0.05f);
    EXPECT_NEAR(color.g, 0.25f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f);
    Advance(0.5);
    EXPECT_EQ(point, (Vector3{3.0f, 2.0f, -1.0f}));
    EXPECT_EQ(rotation, end);
    EXPECT_EQ(color, Color(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(TweenTest, ValueTweenFeedsItsCallback) {
    std::vector<float> seen;
    // Half a second in frames of 0.125 s gives four calls, the first at a quarter of the way,
    // 12.5. There is no extra call with the start value when the tween is made.
    Tweens::Value(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Advance(0.5);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 12.5f, 1e-5f);
    EXPECT_EQ(seen.back(), 20.0f);
}

TEST_F(TweenTest, TimingSettingsAreRefusedOnceStarted) {
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25);
    // Both settings would change the length of a tween that is already under way, so they are
    // ignored and logged. The remaining 0.75 s therefore still finishes it.
    tween.SetLoops(4).SetDelay(1.0f);
    EXPECT_EQ(tween.Loops(), 1);
    EXPECT_EQ(tween.Delay(), 0.0f);
    EXPECT_TRUE(log.Contains("SetLoops refused"));
    Advance(0.75);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
