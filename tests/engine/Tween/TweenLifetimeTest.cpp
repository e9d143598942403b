/*
 * Tests what happens to running tweens when something they depend on goes away: their target
 * object, the tween itself through a kill or completion from a callback, or the whole runtime.
 * Gauge makes tweens that write its own field and log each callback under its name into the
 * fixture's event list, and the tests count or compare those strings. A destroyed target or a
 * runtime shut down must end tweens with nothing logged, whereas a kill reports itself through
 * on-kill. Time passes through Steps, and the expected values rest on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/Core/Component.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// Its tweens call back into it, so a call after its destruction would touch freed memory.
class Gauge : public Component {
public:
    // Must be set before a tween plays, since the callbacks made in Fill use it without a null
    // check; MakeGauge does so right after creating the gauge.
    std::vector<std::string>* events = nullptr;
    float value = 0.0f;

    // SetTarget ties the tween to this gauge, so that destroying the object ends the tween and
    // Tweens::Kill(gauge) finds it. The getter and setter alone only capture a raw pointer, which
    // tells the tween system nothing about lifetime.
    Tween Fill(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetTarget(*this)
            .OnUpdate([this] { events->push_back(Name() + " update"); })
            .OnComplete([this] { events->push_back(Name() + " complete"); })
            .OnKill([this] { events->push_back(Name() + " kill"); });
    }
};

class TweenLifetimeTest : public Testing::TweenFixture {
protected:
    std::vector<std::string> events;

    Gauge& MakeGauge(const std::string& name) {
        auto& gauge = SceneObject::Create(name).AddComponent<Gauge>();
        gauge.SetName(name);
        gauge.events = &events;
        return gauge;
    }
    // std::count returns a signed number; the cast lets results be compared with unsigned literals
    // such as 10u without a sign mismatch.
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
};

TEST_F(TweenLifetimeTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    Gauge& gauge = MakeGauge("gauge");
    Tween tween = gauge.Fill(1.0f, 1.0f);
    // No SetTarget here: Move has to tie itself to the transform it is given, so this tween must
    // end with the object too.
    Tween move =
        Tweens::Move(gauge.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { events.push_back("move"); });
    Steps(10);
    ASSERT_EQ(Count("gauge update"), 10u);
    // From here on gauge is a dangling reference. The tween handles stay valid to query, and they
    // must already report inactive without another frame being played.
    runtime->DestroyImmediate(gauge.Owner());  // gone at once
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    // Together with the first 10 frames this is 1.5 s, past both one-second durations, so a tween
    // that was still alive would have updated and completed by now.
    Steps(80);
    EXPECT_EQ(Count("gauge update"), 10u);
    EXPECT_EQ(Count("gauge complete") + Count("gauge kill") + Count("move"), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, ATargetDestroyedDuringTheTweenUpdateIsNotCalledThatFrame) {
    Gauge& victim = MakeGauge("victim");
    SceneObject* victimObject = &victim.Owner();
    float clock = 0.0f;
    // Made first, so it plays before the victim's tween in each frame.
    Tweens::To([&] { return clock; }, [&](float v) { clock = v; }, 1.0f, 1.0f).OnUpdate([&] {
        // With the default out-quad ease, clock is 0.19 after six frames (t = 0.1) and about 0.22
        // after seven, so the victim is destroyed in the seventh frame, when its own tween is
        // still due to play.
        if (victimObject && clock > 0.2f) {
            runtime->DestroyImmediate(*victimObject);
            // Cleared so that later frames, where clock is still above 0.2, do not destroy a freed
            // object; this is also why "destroyed" is logged once.
            victimObject = nullptr;
            events.push_back("destroyed");
        }
    });
    victim.Fill(1.0f, 1.0f);
    Steps(60);
    ASSERT_EQ(Count("destroyed"), 1u);
    // Updates logged before this point are legitimate, so only the events from "destroyed" onwards
    // are searched.
    const auto destroyedAt = std::find(events.begin(), events.end(), "destroyed");
    EXPECT_EQ(std::count(destroyedAt, events.end(), "victim update"), 0);
    EXPECT_EQ(Count("victim complete") + Count("victim kill"), 0u);
}

TEST_F(TweenLifetimeTest, SequencesWithDestroyedObjects) {
    Gauge& nestedGauge = MakeGauge("nested");
    Gauge& owner = MakeGauge("owner");
    // A nested tween whose target is gone drops out; the rest of the sequence plays on.
    Tweens::NewSequence().Append(nestedGauge.Fill(1.0f, 1.0f)).AppendCallback([&] {
        events.push_back("after nested");
    });
    // A sequence tied to an object stops with it, callbacks and all.
    Gauge* ownerPointer = &owner;
    // Both callbacks read through ownerPointer, which dangles once the owner is destroyed.
    // SetTarget on the sequence itself is what has to keep them from running.
    Tweens::NewSequence()
        .AppendInterval(1.0f)
        .AppendCallback([ownerPointer] { ownerPointer->events->push_back("owner callback"); })
        .SetTarget(owner)
        .OnComplete([ownerPointer] { ownerPointer->events->push_back("owner sequence complete"); });
    // A quarter of a second gets both sequences under way before their objects go. The 60 frames
    // after that bring the total to 1.25 s, beyond the one second that the nested tween and the
    // interval would have taken.
    Steps(15);
    runtime->Destroy(nestedGauge.Owner());
    runtime->Destroy(owner.Owner());
    Steps(60);
    EXPECT_EQ(Count("after nested"), 1u);
    EXPECT_EQ(Count("nested complete"), 0u);
    EXPECT_EQ(Count("owner callback") + Count("owner sequence complete"), 0u);
}

TEST_F(TweenLifetimeTest, KillByTargetAndById) {
    Gauge& first = MakeGauge("first");
    Gauge& second = MakeGauge("second");
    first.Fill(1.0f, 1.0f);
    first.Fill(2.0f, 1.0f).SetId("extra");
    Tween other = second.Fill(1.0f, 1.0f).SetId("extra");
    Steps(1);
    // Both tweens of the first gauge go, whatever their id, and each reports its own kill. The
    // other "extra" tween has a different target and is left alone.
    EXPECT_EQ(Tweens::Kill(first), 2);
    EXPECT_EQ(Count("first kill"), 2u);
    EXPECT_EQ(Count("first complete"), 0u);
    EXPECT_TRUE(other.IsActive());
    // Returns 1, not 2, because the first gauge's "extra" tween has already ended. Passing true
    // completes the tween before killing it, so the value jumps to its end and on-complete runs.
    EXPECT_EQ(Tweens::Kill("extra", true), 1);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_EQ(Count("second complete"), 1u);
    EXPECT_EQ(Tweens::Kill(first), 0);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillAndMakeTweensDuringTheUpdate) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float e = 0.0f;
    // The handles are declared before the tweens because the callbacks capture them by reference.
    // By the time a callback runs the handle has been assigned, as a new tween does not play until
    // the next frame.
    Tween tweenB;
    Tween tweenC;
    Tween tweenD;
    Tween tweenE;
    // Capturing the reference parameter by reference binds to the caller's variable, so the
    // closures stay valid after this helper returns. With a linear ease from 0 to 1 the value
    // equals the played share of the duration.
    auto linear = [](float& field, float end, float duration) {
        return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
            .SetEase(Ease::Linear);
    };
    // A kills B (which comes after it) in its third update, and makes C when it completes.
    int updatesOfA = 0;
    linear(a, 1.0f, 0.5f)
        .OnUpdate([&] {
            if (++updatesOfA == 3) tweenB.Kill();
        })
        .OnComplete([&] { tweenC = linear(c, 1.0f, 0.5f); });
    tweenB = linear(b, 1.0f, 1.0f).OnKill([&] { events.push_back("b killed"); });
    // D kills itself, E completes itself, in their first update.
    tweenD = linear(d, 1.0f, 1.0f).OnUpdate([&] { tweenD.Kill(); }).OnKill([&] { events.push_back("d killed"); });
    tweenE = linear(e, 1.0f, 1.0f).OnUpdate([&] { tweenE.Complete(); }).OnComplete([&] { events.push_back("e done"); });

    Steps(1);
    EXPECT_FALSE(tweenD.IsActive());
    // The value of a frame is set before its on-update, so D keeps the 1/60 it reached before it
    // killed itself.
    EXPECT_NEAR(d, 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(e, 1.0f);
    // In frame three A plays first and kills B before B's turn, which leaves B at the value of
    // frame two.
    Steps(2);
    EXPECT_FALSE(tweenB.IsActive());
    EXPECT_NEAR(b, 2.0f / 60.0f, 1e-5f) << "B was killed before its third update";
    // Thirty frames in all make the 0.5 s of A, so C is created in the very last of them.
    Steps(27);
    ASSERT_TRUE(tweenC.IsActive());
    EXPECT_EQ(c, 0.0f) << "C is made during the update and starts with the next frame";
    Steps(30);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"d killed", "e done", "b killed"}));
}

TEST_F(TweenLifetimeTest, ACallbackMayReplaceItselfOrKillEverything) {
    float value = 0.0f;
    int first = 0;
    int second = 0;
    Tween tween;
    // The callback overwrites the slot it is being called from, so the running closure has to
    // survive until it returns. The replacement is first called in the next frame: of three
    // frames, one goes to first and two to second.
    tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnUpdate([&] {
        ++first;
        tween.OnUpdate([&] { ++second; });
    });
    Steps(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    int killed = 0;
    // These last 5 s, so within this test they can only end through KillAll. The on-kill handlers
    // count that they were told.
    for (int i = 0; i < 3; ++i)
        Tweens::DelayedCall(
            5.0f, [] {}, false)
            .OnKill([&] { ++killed; });
    Tweens::DelayedCall(
        0.1f, [&] { Tweens::KillAll(); }, false);
    // Ten frames are about 0.17 s, enough to reach the call at 0.1 s. KillAll then runs inside the
    // tween update and also ends the one-second tween from above, which would otherwise still be
    // playing.
    Steps(10);
    EXPECT_EQ(killed, 3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, ShuttingTheRuntimeDownStopsTweensWithoutCallbacks) {
    Gauge& gauge = MakeGauge("gauge");
    Tween tween = gauge.Fill(1.0f, 1.0f);
    Tween call = Tweens::DelayedCall(
        1.0f, [&] { events.push_back("called"); }, true);
    Steps(2);
    // Drops the updates of the two frames already played, so anything found afterwards was logged
    // during shutdown.
    events.clear();
    runtime.reset();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(call.IsActive());
    tween.Kill(true);  // harmless on a handle that outlived its runtime

    // With no runtime, making a tween yields an inactive handle and a log message instead of a
    // crash.
    Tween none = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.Contains("No runtime"));
}

}  // namespace
