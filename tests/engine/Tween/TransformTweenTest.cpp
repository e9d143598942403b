/*
 * Checks the ready-made tweens for transforms: moves, scales, rotations, jumps, punches and
 * delayed calls. The fixture owns a runtime and one scene object, and tests advance time in fixed
 * frames before reading the transform back. Most of them look at a midpoint as well as the end,
 * since different paths can share an end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <cmath>
#include <memory>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// The transform is made with the runtime, so the fixture builds both in its constructor.
class TransformTweens : public ::testing::Test {
protected:
    // Standard error is silenced before the runtime starts. The scene object comes last because it
    // needs the runtime.
    TransformTweens() {
        Log::SetStandardErrorEnabled(false);
        runtime = std::make_unique<Runtime>();
        transform = &SceneObject::Create("moved").GetTransform();
    }
    // Resetting the runtime here, ahead of the members' own destruction, shuts it down while the
    // log capture still exists and standard error is still off. Output is then restored for the
    // tests that follow.
    ~TransformTweens() override {
        runtime.reset();
        Log::SetStandardErrorEnabled(true);
    }
    // A frame of 1/64 s is exact in binary, so the summed time has no drift: 0.5 s is exactly 32
    // frames. The ratio is rounded to the nearest whole frame, so lengths should be multiples of
    // the frame.
    void Advance(double seconds, double frame = 1.0 / 64.0) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) runtime->Step(frame);
    }
    // Steps `seconds` and reports the highest y the transform reached.
    float HighestY(double seconds) {
        // Starting from the present height means the result is never below where the transform
        // began.
        float highest = transform->Position().y;
        const int frames = static_cast<int>(std::lround(seconds * 64.0));
        for (int i = 0; i < frames; ++i) {
            runtime->Step(1.0 / 64.0);
            highest = std::max(highest, transform->Position().y);
        }
        return highest;
    }

    std::unique_ptr<Runtime> runtime;
    LogCapture log;
    Transform* transform = nullptr;
};

TEST_F(TransformTweens, MovesInWorldAndLocalSpace) {
    Transform& parent = SceneObject::Create("parent").GetTransform();
    // With the parent at x = 10, world and local targets differ: the world target 4 is local -6,
    // and the local target 1 ends at world 11.
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    transform->SetParent(&parent, false);
    Tweens::Move(*transform, {4.0f, 2.0f, 0.0f}, 0.5f);
    Advance(0.5);
    EXPECT_TRUE(Approximately(transform->Position(), {4.0f, 2.0f, 0.0f}));
    Tweens::LocalMove(*transform, {1.0f, 0.0f, 0.0f}, 0.5f);
    Advance(0.5);
    EXPECT_EQ(transform->LocalPosition(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Approximately(transform->Position(), {11.0f, 0.0f, 0.0f}));
}

TEST_F(TransformTweens, OneAxisMovesLeaveTheOtherAxesFree) {
    Tweens::MoveX(*transform, 5.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(*transform, -2.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    // The change comes while both tweens run. One that wrote the whole position would put y back
    // to 0; here the 3 must survive to the end.
    transform->SetPosition(transform->Position() + Vector3{0.0f, 3.0f, 0.0f});  // someone else lifts it
    Advance(0.5);
    EXPECT_EQ(transform->Position(), (Vector3{5.0f, 3.0f, -2.0f}));
}

TEST_F(TransformTweens, ScaleAndQuaternionRotation) {
    Tweens::Scale(*transform, 3.0f, 0.25f);
    const Quaternion end = Quaternions::Euler(30.0f, 45.0f, 0.0f);
    Tweens::LocalRotate(*transform, end, 0.25f);
    Advance(0.25);
    EXPECT_EQ(transform->LocalScale(), Vector3(3.0f));
    // Rotations are compared by the angle between them, which leaves room for rounding.
    EXPECT_LT(Quaternions::Angle(transform->LocalRotation(), end), 0.01f);
}

// Both the halfway yaw and the end are kept, because a mode is defined by its path: the end alone
// would not show which way round it went.
struct RotateCase {
    const char* name;
    RotateMode mode;
    Vector3 start;
    Vector3 euler;
    float halfwayYaw;  // yaw after half of a linear tween
    Quaternion end;
};

void PrintTo(const RotateCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RotateModes : public TransformTweens, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, ReachTheirEndTheirWay) {
    const RotateCase c = GetParam();
    transform->SetEulerAngles(c.start);
    Tweens::Rotate(*transform, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
    Advance(0.5);
    // Yaw is read back in the range 0 to 360, so a turn to -45 shows as 315.
    EXPECT_NEAR(transform->EulerAngles().y, c.halfwayYaw, 0.01f);
    Advance(0.5);
    EXPECT_LT(Quaternions::Angle(transform->Rotation(), c.end), 0.01f);
}

// The order of the product tells the last two cases apart. A yaw on the left turns the rolled
// object about the world's up axis; on the right it turns about the object's own, already rolled,
// up axis, which leaves the yaw at 0.
const Quaternion kRoll = Quaternions::Euler(0.0f, 0.0f, 90.0f);

// Each case's name becomes part of its test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotateModes,
    ::testing::Values(
        // The short way from 0 to 270 goes through -45 (315).
        RotateCase{"Fast", RotateMode::Fast, {0, 0, 0}, {0, 270, 0}, 315.0f, Quaternions::Euler(0, 270, 0)},
        // As given: 0 to 540 passes 270 at half time.
        RotateCase{
            "FastBeyond360", RotateMode::FastBeyond360, {0, 0, 0}, {0, 540, 0}, 270.0f, Quaternions::Euler(0, 180, 0)},
        RotateCase{
            "LocalAxisAdd", RotateMode::LocalAxisAdd, {0, 30, 0}, {0, 90, 0}, 75.0f, Quaternions::Euler(0, 120, 0)},
        // Rolled 90 degrees, a turn about the world's up axis and one about its own up axis differ.
        RotateCase{"WorldAxisAddRolled",
                   RotateMode::WorldAxisAdd,
                   {0, 0, 90},
                   {0, 90, 0},
                   45.0f,
                   Quaternions::Euler(0, 90, 0) * kRoll},
        RotateCase{"LocalAxisAddRolled",
                   RotateMode::LocalAxisAdd,
                   {0, 0, 90},
                   {0, 90, 0},
                   0.0f,
                   kRoll* Quaternions::Euler(0, 90, 0)}),
    [](const ::testing::TestParamInfo<RotateCase>& param) { return std::string(param.param.name); });

TEST_F(TransformTweens, JumpRisesByItsPowerAndLandsOnItsEnd) {
    transform->SetPosition({0.0f, 1.0f, 0.0f});
    Tweens::Jump(*transform, {4.0f, 1.0f, 2.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    // The midpoint of the straight path is (2, 1, 1), and the full power of 2 is added to its y.
    EXPECT_TRUE(Approximately(transform->Position(), {2.0f, 3.0f, 1.0f}, 1e-4f)) << "the top of the arc at half time";
    Advance(0.5);
    EXPECT_EQ(transform->Position(), (Vector3{4.0f, 1.0f, 2.0f}));
}

TEST_F(TransformTweens, SeveralJumpsTouchTheStraightPathBetweenArcs) {
    // Three jumps share the path and the 3 s, so each takes 1 s and covers (2, 1, 0).
    Tweens::Jump(*transform, {6.0f, 3.0f, 0.0f}, 1.0f, 3, 3.0f).SetEase(Ease::Linear);
    Advance(1.0);
    EXPECT_TRUE(Approximately(transform->Position(), {2.0f, 1.0f, 0.0f}, 1e-4f)) << "between two arcs";
    Advance(0.5);
    // At 1.5 s the straight path is at (3, 1.5, 0), and the second arc adds its power of 1.
    EXPECT_TRUE(Approximately(transform->Position(), {3.0f, 2.5f, 0.0f}, 1e-4f)) << "top of the second arc";
    Advance(1.5);
    EXPECT_EQ(transform->Position(), (Vector3{6.0f, 3.0f, 0.0f}));
}

TEST_F(TransformTweens, JumpWithTheDefaultEaseKeepsItsArcHeight) {
    Tween jump = Tweens::Jump(*transform, {5.0f, 0.0f, 0.0f}, 1.5f, 1, 1.0f);
    // The ease changes when the top is reached, not how high it is. The tolerance covers frames
    // that fall just beside the top.
    EXPECT_NEAR(HighestY(1.0), 1.5f, 2e-3f);
    EXPECT_EQ(transform->Position(), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(jump.IsActive());
}

TEST_F(TransformTweens, PunchScaleSwellsAndReturnsExactly) {
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
    float widest = 1.0f;
    Tweens::PunchScale(*transform, {0.2f, 0.2f, 0.0f}, 0.2f, 1, 1.0f).OnUpdate([&] {
        widest = std::max(widest, transform->LocalScale().x);
    });
    // Ten frames of 0.025 s run past the tween's 0.2 s, so the return to the start scale is
    // checked after it has ended.
    Advance(0.25, 0.025);  // frames that fall on the top of the swell
    EXPECT_NEAR(widest, 1.2f, 1e-3f);
    EXPECT_EQ(transform->LocalScale(), Vector3(1.0f));
}

TEST_F(TransformTweens, PunchSwingsPastTheStartByItsElasticity) {
    for (float elasticity : {1.0f, 0.0f}) {
        transform->SetLocalPosition({2.0f, 0.0f, 0.0f});
        float lowest = 2.0f;
        float highest = 2.0f;
        // The callback samples each update into this pass's locals, which is sound because the
        // tween finishes within the 1 s advance below.
        Tweens::PunchPosition(*transform, {1.0f, 0.0f, 0.0f}, 1.0f, 10, elasticity).OnUpdate([&] {
            lowest = std::min(lowest, transform->LocalPosition().x);
            highest = std::max(highest, transform->LocalPosition().x);
        });
        Advance(1.0, 0.0125);
        // The first swing reaches the full punch whatever the elasticity: 2 + 1 = 3.
        EXPECT_NEAR(highest, 3.0f, 1e-3f);
        if (elasticity > 0.0f) {
            // Below 1.5 means more than half the punch strength on the far side of the start at 2.
            EXPECT_LT(lowest, 1.5f) << "full swings to the far side";
        } else {
            EXPECT_GE(lowest, 2.0f) << "no swing past the start";
        }
        EXPECT_EQ(transform->LocalPosition(), (Vector3{2.0f, 0.0f, 0.0f}));
    }
}

TEST_F(TransformTweens, PunchRotationComesBackToTheStartRotation) {
    const Quaternion start = Quaternions::Euler(0.0f, 40.0f, 0.0f);
    transform->SetLocalRotation(start);
    Tweens::PunchRotation(*transform, {0.0f, 0.0f, 30.0f}, 0.5f, 8, 0.5f);
    Advance(0.25);
    // Halfway through, the punch must still be visible; otherwise a tween that did nothing would
    // pass the final check.
    EXPECT_GT(Quaternions::Angle(transform->LocalRotation(), start), 1.0f);
    Advance(0.25);
    EXPECT_LT(Quaternions::Angle(transform->LocalRotation(), start), 1e-3f);
}

TEST_F(TransformTweens, DelayedCallsOnGameAndRealTime) {
    std::vector<std::string> calls;
    // The last argument picks the clock: false follows scaled game time, true follows real time.
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("game"); }, false);
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("real"); }, true);
    runtime->SetTimeScale(0.0f);
    // 31 of the 32 frames, so neither call may have fired yet.
    Advance(0.5 - 1.0 / 64.0);
    EXPECT_TRUE(calls.empty());
    Advance(1.0 / 64.0);
    EXPECT_EQ(calls, std::vector<std::string>{"real"}) << "real time runs at time scale 0";
    // Two more real seconds at scale 0 add nothing to game time, so the game call still needs its
    // whole 0.5 s afterwards.
    Advance(2.0);
    EXPECT_EQ(calls.size(), 1u);
    runtime->SetTimeScale(1.0f);
    Advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));

    Tween later = Tweens::DelayedCall(
        10.0f, [&] { calls.push_back("now"); }, false);
    // Completing by hand runs the callback at once instead of after 10 s.
    later.Complete();
    EXPECT_EQ(calls.back(), "now");
}

TEST_F(TransformTweens, ShortcutsAreKilledThroughTheirTransform) {
    Transform& other = SceneObject::Create("other").GetTransform();
    Tween move = Tweens::Move(*transform, {1.0f, 0.0f, 0.0f}, 1.0f);
    Tween scale = Tweens::Scale(*transform, 2.0f, 1.0f);
    Tween untouched = Tweens::Move(other, {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(*transform));
    Advance(0.25);
    // Returns how many tweens it ended: the move and the scale, but not the one on the other
    // transform. Passing true takes both to their end values first.
    EXPECT_EQ(Tweens::Kill(*transform, true), 2);
    EXPECT_EQ(transform->Position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(transform->LocalScale(), Vector3(2.0f));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(*transform));
    EXPECT_TRUE(untouched.IsActive());
}

}  // namespace
