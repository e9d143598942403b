/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and how that timeline
 * plays, loops, jumps and ends. Tweens write into the fixture's two floats and callbacks append
 * names to its event list, so a test moves time forward and then compares values and event order.
 * Linear easing makes each expected value a plain fraction of the elapsed time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

class SequenceTest : public Testing::TweenFixture {
protected:
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> events;

    // The field is captured by reference and written on later frames, so it has to outlive the
    // tween; the fixture's own floats do.
    static Tween Linear(float& field, float end, float duration) {
        return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The name is copied into the callback, which runs long after the argument is gone.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

TEST_F(SequenceTest, AppendIntervalCallbackAndInsertAtTheirTimes) {
    std::uint64_t calledAtFrame = 0;
    Sequence sequence = Tweens::NewSequence()
                            .Append(Linear(a, 1.0f, 1.0f))
                            .AppendInterval(0.5f)
                            .AppendCallback([&] { calledAtFrame = Time::FrameCount(); })
                            .Insert(0.0f, Linear(b, 1.0f, 1.0f));
    // The interval extends the end from 1 to 1.5 s. The tween inserted at 0 ends at 1 s and adds
    // nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Steps(30);
    EXPECT_NEAR(a, 0.5f, 1e-4f) << "the appended tween starts at 0";
    EXPECT_NEAR(b, 0.5f, 1e-4f) << "and so does the one inserted at 0";
    Steps(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // 89 frames have now passed, one short of 1.5 s at 60 frames a second, so the callback must
    // still be waiting.
    Steps(29);
    EXPECT_EQ(calledAtFrame, 0u);
    Steps(1);
    EXPECT_EQ(calledAtFrame, 90u) << "the callback after the interval, at 1.5 s";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AppendGoesAfterTheLongestJoinAndPrependPlaceTheirs) {
    Sequence sequence = Tweens::NewSequence()
                            .Insert(0.0f, Linear(a, 1.0f, 2.0f))
                            .Append(Linear(b, 1.0f, 1.0f))                                 // at 2
                            .Join(Tweens::DelayedCall(0.5f, Mark("joined"), false))        // at 2, ends at 2.5
                            .Prepend(Tweens::DelayedCall(1.0f, Mark("prepended"), false))  // everything else 1 s later
                            .AppendCallback(Mark("end"));
    // Before the prepend, a runs from 0 to 2, b from 2 to 3, and the joined call fires at 2.5.
    // Prepending one second shifts them to 1 to 3, 3 to 4 and 3.5, so the end moves to 4.
    EXPECT_FLOAT_EQ(sequence.Duration(), 4.0f);
    Advance(1.0);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"prepended"});
    // At 3 s the first move has just ended and the appended one is at its very start.
    Advance(2.0);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Advance(0.5);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"prepended", "joined"}));
    Advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"prepended", "joined", "end"}));
}

TEST_F(SequenceTest, OneLongFrameFiresEveryCallbackOnceInTimeOrder) {
    int completed = 0;
    // Callbacks are added out of time order on purpose: firing must follow the timeline and not
    // the order of the calls.
    Tweens::NewSequence()
        .InsertCallback(0.6f, Mark("0.6"))
        .InsertCallback(0.2f, Mark("0.2"))
        .InsertCallback(0.0f, Mark("0"))
        .Insert(0.1f, Linear(a, 5.0f, 0.3f))
        .InsertCallback(0.4f, Mark("0.4"))
        .AppendInterval(1.0f)
        .AppendCallback(Mark("end"))
        .SetUpdate(true)
        .OnComplete([&] { ++completed; });
    // One step runs far past the end, so everything falls into a single update. The second long
    // step below shows that a finished sequence fires nothing again.
    runtime->Step(10.0);
    EXPECT_EQ(events, (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "end"}));
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(completed, 1);
    runtime->Step(10.0);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartEvenForTweensOfTheSameValue) {
    // Two moves of one value back to back: the second starts where the first ended, and each loop rewinds
    // the whole timeline, also what the new loop has not reached yet.
    Sequence sequence = Tweens::NewSequence()
                            .Append(Linear(a, 1.0f, 1.0f))
                            .Append(Linear(a, 2.0f, 1.0f))
                            .Join(Linear(b, 1.0f, 1.0f))
                            .InsertCallback(0.0f, Mark("start"))
                            .InsertCallback(1.5f, Mark("middle"))
                            .SetLoops(2, LoopType::Restart);
    // Half a second into the second move, which goes from 1 to 2, so a is 1.5. The callback at 1.5
    // s fires on this very frame.
    Advance(1.5);
    EXPECT_NEAR(a, 1.5f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    // 2.5 s in total is 0.5 s into the second loop of 2 s.
    Advance(1.0);
    EXPECT_NEAR(a, 0.5f, 1e-5f) << "the second loop is back on the first move";
    EXPECT_EQ(b, 0.0f) << "and the later tween is back at its start";
    Advance(1.5);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle", "start", "middle"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndCrossCallbacksBothWays) {
    Tweens::NewSequence()
        .Append(Linear(a, 1.0f, 1.0f))
        .Append(Linear(b, 1.0f, 1.0f))
        .InsertCallback(0.5f, Mark("half"))
        .InsertCallback(2.0f, Mark("end"))
        .SetLoops(2, LoopType::Yoyo);
    // Two seconds forward and half a second back put the timeline at 1.5 s: a is still at its end
    // and b is halfway.
    Advance(2.5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f) << "half a second back from the end";
    // The way back crosses 0.5 s again, so "half" fires a second time before the sequence ends at
    // its start.
    Advance(1.5);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end", "half"})) << "the turn at the end fires once";
}

TEST_F(SequenceTest, GotoSetsEveryValueWithoutCallbacksAndCanGoBack) {
    Sequence sequence = Tweens::NewSequence()
                            .Append(Linear(a, 1.0f, 1.0f))
                            .AppendCallback(Mark("between"))
                            .Append(Linear(b, 1.0f, 1.0f));
    // The jump passes the callback at 1 s without firing it, and it leaves the sequence paused
    // until Play.
    sequence.Goto(1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Advance(0.5);
    EXPECT_NEAR(b, 0.5f, 1e-5f) << "paused by goto";
    sequence.Goto(0.25f);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_EQ(b, 0.0f) << "going back restores what had not started";
    EXPECT_TRUE(events.empty());
    sequence.Play();
    // From 0.25 s this reaches the end at 2 s and crosses the callback once, now in normal play.
    Advance(1.75);
    EXPECT_EQ(events, std::vector<std::string>{"between"});
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    Tween nested = Linear(a, 1.0f, 1.0f);
    // Appending takes the tween over: it stops counting as active by itself and plays from 1 to 2
    // s of the sequence.
    Sequence sequence = Tweens::NewSequence().AppendInterval(1.0f).Append(nested);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "only the sequence plays on its own";
    EXPECT_TRUE(nested.IsNested());
    // A nested tween refuses to be killed on its own and logs why; only killing its sequence ends
    // it.
    nested.Kill();
    EXPECT_TRUE(log.Contains("played by its sequence"));
    Advance(1.5);
    EXPECT_NEAR(a, 0.5f, 1e-5f) << "the nested tween waited for its place and was not killed";
    // A plain kill leaves a where it stood, halfway, and takes the nested tween down with the
    // sequence.
    sequence.Kill();
    EXPECT_FALSE(nested.IsActive());
    Advance(1.0);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, NestedCallbacksAndAKilledSequence) {
    int nestedCompletions = 0;
    int nestedUpdates = 0;
    Tween nested = Linear(a, 1.0f, 0.5f).OnComplete([&] { ++nestedCompletions; }).OnUpdate([&] { ++nestedUpdates; });
    Sequence sequence = Tweens::NewSequence().Append(nested).AppendInterval(1.0f).SetLoops(2).OnKill(Mark("kill"));
    // A loop lasts 1.5 s, so this is 0.75 s into the second one. The nested tween of 0.5 s has
    // therefore completed twice, and only the interval is left.
    Advance(2.25);
    EXPECT_EQ(nestedCompletions, 2) << "once in each loop";
    EXPECT_GT(nestedUpdates, 0);
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(nestedCompletions, 2) << "completion by kill jumps: nothing nested fires";
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(SequenceTest, AStartedSequenceCannotChange) {
    Sequence sequence = Tweens::NewSequence().Append(Linear(a, 1.0f, 1.0f));
    // A single frame is enough to start the sequence and lock its timeline.
    Steps(1);
    Tween late = Linear(b, 1.0f, 1.0f);
    // Both calls are refused: the interval would otherwise make the duration longer than 1 s, and
    // the tween stays free to play by itself.
    sequence.Append(late).AppendInterval(3.0f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_FALSE(late.IsNested());
    EXPECT_TRUE(log.Contains("cannot be changed"));
    Advance(1.0);
    EXPECT_EQ(b, 1.0f) << "the refused tween played on its own";
}

TEST_F(SequenceTest, EveryMoveOfATransformInOneSequence) {
    auto& object = SceneObject::Create("mover");
    Transform& transform = object.GetTransform();
    Tweens::NewSequence()
        .Append(Tweens::Move(transform, Vector3{1.0f, 0.0f, 0.0f}, 0.5f))
        .Append(Tweens::Scale(transform, 2.0f, 0.5f))
        .Join(Tweens::Rotate(transform, Vector3{0.0f, 90.0f, 0.0f}, 0.5f));
    // The move fills the first half second; scale and rotation share the second half, because Join
    // starts with the last appended tween.
    Advance(1.0);
    EXPECT_EQ(transform.Position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f));
    EXPECT_NEAR(transform.EulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
