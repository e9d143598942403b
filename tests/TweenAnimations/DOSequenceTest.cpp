/*
 * Tests sequences built from a list of parts: moves on x and y, an interval and a callback. Each
 * test fills sequenceParts first and then calls Play or one of the value setters. The moves keep
 * their default length of one second, which the expected durations build on. Time passes just
 * through Advance, in frames of 0.05 s, so positions are compared with about one frame of slack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenAnimations/DOLocalMoveX.h"
#include "TweenAnimations/DOLocalMoveY.h"
#include "TweenAnimations/DOSequence.h"
#include "TweenAnimationsFixture.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"

namespace {

using namespace TweenAnimations;

class DOSequenceTest : public Testing::TweenAnimationsFixture {
protected:
    void SetUp() override {
        TweenAnimationsFixture::SetUp();
        a = &Spawn<DOLocalMoveX>("A", [](DOLocalMoveX& m) {
            m.startX = 0.0f;
            m.endX = 1.0f;
        });
        b = &Spawn<DOLocalMoveY>("B", [](DOLocalMoveY& m) {
            m.startY = 0.0f;
            m.endY = 2.0f;
        });
        sequence = &Spawn<DOSequence>("Sequence", [](DOSequence&) {});
    }
    // The part keeps the animation's address, so the animation has to outlive the part. The tests
    // pass a position just with Insert.
    SequencePart Animated(AddMethod method, TweenAnimation& animation, float at = 0.0f) {
        SequencePart part;
        part.addMethod = method;
        part.animation = &animation;
        part.insertAtPosition = at;
        return part;
    }
    float X() const { return a->GetTransform().LocalPosition().x; }
    float Y() const { return b->GetTransform().LocalPosition().y; }

    DOLocalMoveX* a = nullptr;
    DOLocalMoveY* b = nullptr;
    DOSequence* sequence = nullptr;
};

TEST_F(DOSequenceTest, AppendedAndInsertedPartsRunTogetherAndTheCallbackWaitsForTheInterval) {
    // Both objects are moved off their starts, so the zeros read right after Play can only come
    // from building the sequence.
    a->GetTransform().SetLocalPosition({0.7f, 0.0f, 0.0f});
    b->GetTransform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    std::vector<double> raised;
    SequencePart interval;
    interval.addMethod = AddMethod::AppendInterval;
    interval.intervalDuration = 0.5f;
    SequencePart callback;
    callback.addMethod = AddMethod::AppendCallback;
    // Storing the time instead of a flag lets the test check both how often the callback ran and
    // when.
    callback.callback.AddListener([&] { raised.push_back(Engine::Time::TimeSinceStart()); });
    sequence->sequenceParts.push_back(Animated(AddMethod::Append, *a));
    sequence->sequenceParts.push_back(interval);
    sequence->sequenceParts.push_back(callback);
    // Last in the list but inserted at 0 s, this move runs beside the first one and adds no
    // length: 1 + 0.5 = 1.5 s in all.
    sequence->sequenceParts.push_back(Animated(AddMethod::Insert, *b, 0.0f));

    const double started = Engine::Time::TimeSinceStart();
    const Engine::Sequence played = sequence->Play();
    EXPECT_FLOAT_EQ(X(), 0.0f) << "building the sequence puts every part at its start";
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_FLOAT_EQ(played.Duration(true), 1.5f);

    Advance(0.5);
    EXPECT_NEAR(X(), 0.5f, 0.06f);
    EXPECT_NEAR(Y(), 1.0f, 0.12f);
    Advance(0.55);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(Y(), 2.0f);
    // 0.5 + 0.55 + 0.35 = 1.4 s, still inside the interval; the next 0.2 s crosses 1.5 s.
    Advance(0.35);
    EXPECT_TRUE(raised.empty());
    Advance(0.2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NEAR(raised.front() - started, 1.5, 0.06);
    EXPECT_FALSE(played.IsActive());
}

TEST_F(DOSequenceTest, PlayingAgainReplacesTheRunningSequence) {
    sequence->sequenceParts.push_back(Animated(AddMethod::Append, *a));
    const Engine::Sequence first = sequence->Play();
    Advance(0.5);
    // Called halfway through the first run. An active count of 1 shows that the first sequence was
    // ended, not left to fight over x, and x is back at 0.
    const Engine::Sequence second = sequence->Play();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(DOSequenceTest, APartWithoutItsAnimationIsLeftOutWithAWarning) {
    // Its animation stays null. The part adds no time, so the length is that of the one remaining
    // move.
    SequencePart empty;
    empty.addMethod = AddMethod::Append;
    sequence->sequenceParts.push_back(empty);
    sequence->sequenceParts.push_back(Animated(AddMethod::Append, *a));
    EXPECT_FLOAT_EQ(sequence->Play().Duration(true), 1.0f);
    EXPECT_TRUE(log.Contains("has no animation"));
}

TEST_F(DOSequenceTest, TheFirstPartWinsTheStartAndTheLastPartWinsTheEnd) {
    // Two parts on the same object's x: the second one's range is 5 to 6.
    DOLocalMoveX& second = a->Owner().AddComponent<DOLocalMoveX>();
    second.startX = 5.0f;
    second.endX = 6.0f;
    sequence->sequenceParts.push_back(Animated(AddMethod::Append, *a));
    sequence->sequenceParts.push_back(Animated(AddMethod::Append, second));
    // Both parts write the same x, so order decides what stays: 0 and not 5 for the start, 6 and
    // not 1 for the end.
    sequence->SetToStartValue();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    sequence->SetToEndValue();
    EXPECT_FLOAT_EQ(X(), 6.0f);
}

}  // namespace
