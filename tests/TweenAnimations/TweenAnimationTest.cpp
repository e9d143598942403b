/*
 * Tests the animations of a single value: scale, moves along one axis, anchored position, rotation
 * and fill amount. Playing puts the object at one end of its range within the call, and the tween
 * then carries it to the other end as frames advance. The durations are left at their default of
 * one second, so tests look at 0.5 s for the middle and at 1.1 s for the end. Objects are often
 * placed outside the range first, to show that the jump happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TweenAnimations/DOAnchorPos.h"
#include "TweenAnimations/DOFillAmount.h"
#include "TweenAnimations/DOLocalMoveX.h"
#include "TweenAnimations/DOLocalMoveY.h"
#include "TweenAnimations/DOLocalMoveZ.h"
#include "TweenAnimations/DORotate.h"
#include "TweenAnimations/DOScale.h"
#include "TweenAnimationsFixture.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Quaternion.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace {

using namespace TweenAnimations;

class TweenAnimationTest : public Testing::TweenAnimationsFixture {
protected:
    // Scales from 1 to 2. The flag is set in the spawn callback because the creation step, which
    // acts on it, runs when the batch ends.
    DOScale& Scaler(bool playOnAwake = false) {
        return Spawn<DOScale>("Scaled", [playOnAwake](DOScale& scale) {
            scale.startScale = Engine::Vector3(1.0f);
            scale.endScale = Engine::Vector3(2.0f);
            scale.playOnAwake = playOnAwake;
        });
    }
};

void ExpectVector(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenAnimationTest, PlayingBackwardsJumpsToTheEndThenEasesLinearlyBackToTheStart) {
    DOScale& scale = Scaler();
    // 5 lies outside the range of 1 to 2, so reading 2 right after Play proves the jump to the end
    // value.
    scale.GetTransform().SetLocalScale(Engine::Vector3(5.0f));
    const Engine::Tween tween = scale.Play(false);
    EXPECT_TRUE(tween.IsActive());
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(2.0f));
    Advance(0.5);
    // Halfway from 2 to 1 is 1.5. An out-quad ease would have covered 0.75 of the way by now and
    // stand at 1.25, far outside the tolerance.
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(1.5f),
                 0.03f);  // linear, not the package's out-quad
    Advance(0.6);
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(1.0f));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenAnimationTest, PlayingAgainKillsTheRunningTweenAndRestartsFromTheStartValue) {
    DOScale& scale = Scaler();
    const Engine::Tween first = scale.Play(true);
    Advance(0.5);
    // Shows that the first tween had moved on (about 1.5 by now), so the 1 read after the second
    // Play is a real restart.
    EXPECT_GT(scale.GetTransform().LocalScale().x, 1.3f);
    const Engine::Tween second = scale.Play(true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(1.0f));
    Advance(1.1);
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(2.0f));
}

TEST_F(TweenAnimationTest, PlayOnAwakeStartsForwardAtCreation) {
    DOScale& scale = Scaler(true);
    // Nothing here calls Play: the tween was started by the creation step, with both scales
    // already set.
    EXPECT_TRUE(scale.Tweener().IsActive());
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(1.0f));
    Advance(1.1);
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(2.0f));
}

TEST_F(TweenAnimationTest, WithoutAnEaseTheCurveShapesTheTweenAndMayOvershoot) {
    DOLocalMoveX& move = Spawn<DOLocalMoveX>("Mover", [](DOLocalMoveX& m) {
        m.startX = 0.0f;
        m.endX = 10.0f;
        // With the ease unset, the curve maps the share of time to the share of the way. Its
        // middle key of 1.5 asks for 0 + 10 × 1.5 = 15, beyond endX, and its last key of 1 brings
        // x back to 10.
        m.ease = Engine::Ease::Unset;
        m.curve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}});
    });
    move.GetTransform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    move.PlayForward();
    EXPECT_FLOAT_EQ(move.GetTransform().LocalPosition().x, 0.0f);
    float highest = 0.0f;
    for (int frame = 0; frame < 24; ++frame) {
        // Steps frame by frame instead of calling Advance, so the peak around 0.5 s is not missed.
        // The 24 frames make 1.2 s, past the end.
        runtime->Step(0.05);
        highest = std::max(highest, move.GetTransform().LocalPosition().x);
    }
    EXPECT_NEAR(highest, 15.0f, 0.5f);
    EXPECT_FLOAT_EQ(move.GetTransform().LocalPosition().x, 10.0f);
    // The move writes x alone: y and z keep what they had before playing.
    EXPECT_FLOAT_EQ(move.GetTransform().LocalPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(move.GetTransform().LocalPosition().z, 5.0f);
}

TEST_F(TweenAnimationTest, AnEmptyCurveEasesLinearlyInsteadOfFreezing) {
    // The curve is left as it is by default, with no keys. x near 5 at half time means that
    // progress falls back to a straight line.
    DOLocalMoveX& move = Spawn<DOLocalMoveX>("Mover", [](DOLocalMoveX& m) {
        m.endX = 10.0f;
        m.ease = Engine::Ease::Unset;
    });
    move.PlayForward();
    Advance(0.5);
    EXPECT_NEAR(move.GetTransform().LocalPosition().x, 5.0f, 0.3f);
}

TEST_F(TweenAnimationTest, EachAxisMoveTweensItsOwnAxisAndLeavesTheOthers) {
    // Plays backwards from 7 to 1 on the given axis and compares the whole vector. For axis 0 that
    // is (7, 4, 5) at once and (1, 4, 5) after 1.1 s, so a write to a wrong axis fails too.
    const auto check = [this](TweenAnimation& move, int axis) {
        SCOPED_TRACE(move.Owner().Name());
        move.GetTransform().SetLocalPosition({3.0f, 4.0f, 5.0f});
        move.PlayBackwards();
        Engine::Vector3 expected{3.0f, 4.0f, 5.0f};
        expected[axis] = 7.0f;
        ExpectVector(move.GetTransform().LocalPosition(), expected);
        Advance(1.1);
        expected[axis] = 1.0f;
        ExpectVector(move.GetTransform().LocalPosition(), expected);
    };
    check(Spawn<DOLocalMoveX>("X", [](DOLocalMoveX& m) { m.startX = 1.0f, m.endX = 7.0f; }), 0);
    check(Spawn<DOLocalMoveY>("Y", [](DOLocalMoveY& m) { m.startY = 1.0f, m.endY = 7.0f; }), 1);
    check(Spawn<DOLocalMoveZ>("Z", [](DOLocalMoveZ& m) { m.startZ = 1.0f, m.endZ = 7.0f; }), 2);
}

TEST_F(TweenAnimationTest, AnchorPosStartsAtItsStartPositionAndEndsAtItsEnd) {
    DOAnchorPos& slide = Spawn<DOAnchorPos>("Panel", [](DOAnchorPos& a) {
        a.startPosition = {10.0f, 20.0f};
        a.endPosition = {30.0f, -40.0f};
    });
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(slide.RectTransform(), nullptr);
    slide.PlayForward();
    EXPECT_EQ(slide.RectTransform()->AnchoredPosition(), Engine::Vector2(10.0f, 20.0f));
    Advance(1.1);
    EXPECT_EQ(slide.RectTransform()->AnchoredPosition(), Engine::Vector2(30.0f, -40.0f));
}

TEST_F(TweenAnimationTest, LoopsBackAndForthAsTheyAreCounted) {
    DOScale& scale = Spawn<DOScale>("Scaled", [](DOScale& s) {
        s.startScale = Engine::Vector3(1.0f);
        s.endScale = Engine::Vector3(3.0f);
        s.loops = 2;
        s.loopType = Engine::LoopType::Yoyo;
    });
    const Engine::Tween tween = scale.Play(true);
    // Two loops of one second each. The first goes from 1 to 3 and the second back, so the run
    // ends at the start value and not at endScale.
    EXPECT_FLOAT_EQ(tween.Duration(true), 2.0f);
    Advance(1.0);
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(3.0f), 0.05f);
    Advance(1.1);
    ExpectVector(scale.GetTransform().LocalScale(), Engine::Vector3(1.0f));
}

TEST_F(TweenAnimationTest, ARotationUnderARotatedParentStartsAtItsWorldStartRotation) {
    Engine::SceneObject& parent = Engine::SceneObject::Create("Parent");
    // The parent's turn makes local and world rotation differ. A start value applied as a local
    // rotation would miss the expected world rotation.
    parent.GetTransform().SetRotation(Engine::Quaternions::Euler(0.0f, 90.0f, 30.0f));
    DORotate& rotate = Spawn<DORotate>(
        "Child",
        [](DORotate& r) {
            r.startRotation = {10.0f, 20.0f, 0.0f};
            r.endRotation = {10.0f, 80.0f, 0.0f};
        },
        &parent.GetTransform());
    rotate.PlayForward();
    const Engine::Quaternion expected = Engine::Quaternions::Euler(10.0f, 20.0f, 0.0f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // its absolute value is what counts.
    EXPECT_NEAR(std::abs(glm::dot(rotate.GetTransform().Rotation(), expected)), 1.0f, 1e-5f);
    Advance(1.1);
    const Engine::Quaternion end = Engine::Quaternions::Euler(10.0f, 80.0f, 0.0f);
    EXPECT_NEAR(std::abs(glm::dot(rotate.GetTransform().Rotation(), end)), 1.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, FillAmountFindsTheImageOnItsObjectAndAGoneOneIsReported) {
    DOFillAmount& fill = Spawn<DOFillAmount>("Bar", [](DOFillAmount& f) {
        // 0.3 is neither end of the range, so the 1 read after PlayForward shows that the
        // animation reached this image.
        f.Owner().AddComponent<Engine::Image>().SetFillAmount(0.3f);
        f.startFillAmount = 1.0f;
        f.endFillAmount = 0.0f;
    });
    fill.PlayForward();
    EXPECT_FLOAT_EQ(fill.Owner().GetComponent<Engine::Image>()->FillAmount(), 1.0f);
    Advance(1.1);
    EXPECT_FLOAT_EQ(fill.Owner().GetComponent<Engine::Image>()->FillAmount(), 0.0f);

    // The image comes with the animation; one destroyed afterwards is reported, not played on.
    DOFillAmount& bare = Spawn<DOFillAmount>("NoImage", [](DOFillAmount&) {});
    ASSERT_NE(bare.Owner().GetComponent<Engine::Image>(), nullptr);
    // Gone at once and not at the end of a frame, so Play already meets an object without an image
    // and returns an inactive tween.
    Engine::DestroyImmediate(*bare.Owner().GetComponent<Engine::Image>());
    EXPECT_FALSE(bare.Play(true).IsActive());
    EXPECT_TRUE(log.Contains("has no image"));
}

}  // namespace
