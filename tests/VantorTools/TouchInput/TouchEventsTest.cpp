/*
 * Runs scripted touches through the handler and checks, frame by frame, which events the touch
 * manager raises and in what order. A test scripts input on `touches`, steps the runtime and
 * compares the lines it gets back; taking them empties the log, so each check covers only the
 * frames since the last one. Settings are changed before the handler is spawned. Where a test
 * spawns a handler per case, it resets the manager and destroys the handler between rounds,
 * because the manager is reached through static calls and shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TouchFixture.h"

using namespace Engine;
using namespace VantorTools::TouchInput;
using Testing::Lines;

namespace {

class TouchEventsTest : public Testing::TouchFixture {};

TEST_F(TouchEventsTest, AQuickTouchReleasesAsATapInTheOrderConsumersRelyOn) {
    TouchManager& manager = Start();
    int nextDowns = 0, nextTaps = 0;
    // The one-shot subscribers write into the same log as the regular ones, so the comparison also
    // fixes their order relative to each other.
    manager.OnNextDown.Add([&](const FingerTouch&) {
        events.lines.push_back("nextDown");
        ++nextDowns;
    });
    manager.OnNextTap.Add([&](const FingerTouch&) {
        events.lines.push_back("nextTap");
        ++nextTaps;
    });

    touches->Tap(0, {300, 400});  // down and up: Began this frame, Ended the next
    EXPECT_EQ(Frame(), (Lines{"down 0", "nextDown"}));
    // A copy, so the later events of this touch cannot change the values checked below.
    const FingerTouch down = events.fingers.back();
    EXPECT_EQ(down.current, Vector2(300, 400));
    EXPECT_EQ(down.start, down.current);
    EXPECT_EQ(down.previous, down.current);
    EXPECT_EQ(down.holdDuration, 0.0f);
    // The manager holds the finger between its down and its release, and gives null for it
    // afterwards.
    ASSERT_NE(manager.CurrentFinger(0), nullptr);

    EXPECT_EQ(Frame(), (Lines{"upNoDrag 0", "tap 0", "up 0", "nextTap"}));
    EXPECT_EQ(events.fingers.back().holdDuration, 0.0f);
    EXPECT_EQ(manager.CurrentFinger(0), nullptr);
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::NONE);

    touches->Tap(0, {300, 400});
    EXPECT_EQ(Frames(2), (Lines{"down 0", "upNoDrag 0", "tap 0", "up 0"})) << "the one-shot lists fired once";
    EXPECT_EQ(nextDowns, 1);
    EXPECT_EQ(nextTaps, 1);
}

TEST_F(TouchEventsTest, OnlyAShortHoldIsATapButEveryReleaseFiresTheNextTapList) {
    struct Case {
        int heldFrames;
        float threshold;
        bool tap;
    };
    // 0.05 s and 0.15 s against the default 0.1 s; a release in the next frame holds for 0, which is at most 0.
    for (const Case c : {Case{3, 0.1f, true}, Case{9, 0.1f, false}, Case{0, 0.0f, true}}) {
        SCOPED_TRACE(c.heldFrames);
        // The threshold changes with each case, and the log is subscribed anew by Start. A fresh
        // manager keeps the subscriptions of the previous round out of this one.
        TouchInputHandler::ResetTouchManager();
        // This also puts withHeld back to true, so it has to be switched off again after the
        // reset.
        events = {};
        events.withHeld = false;
        settings->TapTreshold = c.threshold;
        TouchManager& manager = Start();
        int nextTaps = 0;
        manager.OnNextTap.Add([&](const FingerTouch&) { ++nextTaps; });

        touches->Down(0, {500, 500});
        Frame();
        Frames(c.heldFrames);
        touches->Up(0);
        const Lines released = Frame();
        // The down frame and the release frame add no time. Only the held frames count: 3 of them
        // give 0.05 s and 9 give 0.15 s, which is over 0.1.
        EXPECT_NEAR(events.fingers.back().holdDuration, c.heldFrames * kFrame, 1e-4);
        EXPECT_EQ(released, c.tap ? (Lines{"upNoDrag 0", "tap 0", "up 0"}) : (Lines{"upNoDrag 0", "up 0"}));
        // Nine held frames raise no tap, yet the one-shot tap list still fires.
        EXPECT_EQ(nextTaps, 1);
        // Removes this round's handler, and the extra frame lets that take effect before the next
        // round spawns its own.
        runtime->Destroy(TouchInputHandler::INSTANCE()->Owner());
        Frame();
    }
}

TEST_F(TouchEventsTest, TheDragRestrictionSplitsReleasesByScreenFractions) {
    // The drag threshold 0.1 is 108 px across and 192 px up a 1080 x 1920 screen.
    struct Case {
        bool restriction;
        Vector2 move;
        const char* release;
    };
    // A move of 100 px across stays under 108 and one of 110 goes over it; upwards or downwards,
    // 150 stays under 192 and 200 goes over. With the restriction off, even 300 px counts as no
    // drag.
    const std::vector<Case> cases = {
        {false, {300, 0}, "upNoDrag 0"},    {true, {300, 0}, "upAfterDrag 0"}, {true, {-100, 0}, "upNoDrag 0"},
        {true, {-110, 0}, "upAfterDrag 0"}, {true, {0, 150}, "upNoDrag 0"},    {true, {0, -200}, "upAfterDrag 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restriction << " " << c.move.x << "," << c.move.y);
        TouchInputHandler::ResetTouchManager();
        events = {};
        events.withHeld = false;
        settings->useDragRestriction = c.restriction;
        Start();

        touches->Down(0, {540, 960});
        Frame();
        touches->Move(0, Vector2(540, 960) + c.move);
        Frame();
        touches->Up(0);
        const Lines released = Frame();
        ASSERT_FALSE(released.empty());
        // The line that tells the two kinds of release apart comes first in the frame, before any
        // tap or up.
        EXPECT_EQ(released.front(), c.release);
        runtime->Destroy(TouchInputHandler::INSTANCE()->Owner());
        Frame();
    }
}

TEST_F(TouchEventsTest, HeldFramesUpdateTheRecordAndTheReleaseKeepsTheLastHeldPosition) {
    Start();
    bool overUI = true;
    TouchManager::SetPointerOverUIQuery([&](int fingerId) { return fingerId == 0 && overUI; });

    touches->Down(0, {100, 100});
    EXPECT_EQ(Frame(), (Lines{"down 0"}));
    EXPECT_TRUE(events.fingers.back().isOverUI);

    // The query reads this flag by reference, so the next held frame gets the new answer.
    overUI = false;
    touches->Move(0, {130, 140});
    EXPECT_EQ(Frame(), (Lines{"held 0"}));
    FingerTouch held = events.fingers.back();
    EXPECT_EQ(held.previous, Vector2(100, 100));
    EXPECT_EQ(held.delta(), Vector2(30, 40));
    EXPECT_EQ(held.diff(), Vector2(30, 40));
    EXPECT_FALSE(held.isOverUI) << "refreshed at each held frame";

    EXPECT_EQ(Frame(), (Lines{"held 0"})) << "a stationary finger is held too";
    held = events.fingers.back();
    EXPECT_EQ(held.delta(), Vector2(0, 0));
    // Each held frame adds 1/60 s, whether the finger moved or not.
    EXPECT_NEAR(held.holdDuration, 2 * kFrame, 1e-6);

    touches->Up(0, {900, 900});  // the release frame's own position is not taken
    // Still a tap after 50 px of movement: the hold time decides, not the distance.
    EXPECT_EQ(Frame(), (Lines{"upNoDrag 0", "tap 0", "up 0"}));
    EXPECT_EQ(events.fingers.back().current, Vector2(130, 140));
}

TEST_F(TouchEventsTest, EveryEventOfATouchGetsTheOneRecordMadeWhenItBegan) {
    TouchManager& manager = Start();
    // One variable shares ownership of the record, while the list below only notes addresses.
    // Holding `kept` keeps the first touch's record alive, so its address can be compared after
    // the release.
    std::shared_ptr<const FingerTouch> kept;
    std::vector<const FingerTouch*> handed;
    manager.OnTouchDown.Add([&](const FingerTouch& f) { kept = f.Keep(); });
    for (TouchManager::TouchMoveAction* list :
         {&manager.OnTouchDown, &manager.OnTouchHeld, &manager.OnTap, &manager.OnTouchUp, &manager.OnNextTap}) {
        list->Add([&](const FingerTouch& f) { handed.push_back(&f); });
    }

    touches->Down(0, {100, 100});
    Frame();
    ASSERT_NE(kept, nullptr) << "the record can be kept past its event";
    touches->Move(0, {130, 140});
    Frame();
    EXPECT_EQ(kept->current, Vector2(130, 140)) << "the kept record follows the finger";
    touches->Move(0, {160, 170});
    Frame();
    EXPECT_EQ(kept->previous, Vector2(130, 140));
    touches->Up(0);
    Frame();
    ASSERT_EQ(handed.size(), 6u) << "down, two held, tap, up, next tap";
    for (const FingerTouch* f : handed) EXPECT_EQ(f, kept.get());
    EXPECT_EQ(manager.CurrentFinger(0), nullptr);
    EXPECT_EQ(kept->current, Vector2(160, 170)) << "still readable after the release";

    // The down subscriber is still attached and will overwrite `kept` at the next touch, so the
    // old record needs a second owner.
    const std::shared_ptr<const FingerTouch> first = kept;
    touches->Down(0, {500, 500});
    Frame();
    EXPECT_NE(kept, first) << "a new touch of the same finger has a record of its own";
    EXPECT_EQ(first->current, Vector2(160, 170)) << "and leaves the last touch's as it ended";
    EXPECT_EQ(FingerTouch{}.Keep(), nullptr) << "a copy is no live record";
}

// Subscribes and unsubscribes while being called.
struct Juggler {
    Testing::EventLog* log = nullptr;
    TouchManager* manager = nullptr;
    std::string name;
    // Left null by those that bring nobody in.
    Juggler* toAdd = nullptr;
    void LeaveOnDown(const FingerTouch&) {
        log->lines.push_back(name);
        // Removal needs the same object and method that were given to Add.
        manager->OnTouchDown.Remove(this, &Juggler::LeaveOnDown);
        if (toAdd) manager->OnTouchDown.Add(toAdd, &Juggler::Stay);
    }
    void Stay(const FingerTouch&) { log->lines.push_back(name); }
    // Runs from a list that is emptied by firing, so adding itself again is the only way to hear
    // the following tap.
    void AgainOnNextTap(const FingerTouch&) {
        log->lines.push_back(name);
        manager->OnNextTap.Add(this, &Juggler::AgainOnNextTap);
    }
};

TEST_F(TouchEventsTest, SubscribersThatChangeTheListsDuringARaiseTakeEffectFromTheNextRaise) {
    SpawnHandler();
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    // Must exist before `leaver`, which stores its address.
    Juggler late{&events, &manager, "late"};
    Juggler leaver{&events, &manager, "leaver", &late};
    Juggler stayer{&events, &manager, "stayer"};
    manager.OnTouchDown.Add(&leaver, &Juggler::LeaveOnDown);
    manager.OnTouchDown.Add(&stayer, &Juggler::Stay);

    touches->Tap(0, {10, 10});
    // `late` was added while this touch was being reported, so it is missing here and appears at
    // the second tap, when `leaver` is gone.
    EXPECT_EQ(Frames(2), (Lines{"leaver", "stayer"})) << "removing oneself does not stop the raise";
    touches->Tap(0, {10, 10});
    EXPECT_EQ(Frames(2), (Lines{"stayer", "late"})) << "added during a raise: heard from the next one";

    Juggler again{&events, &manager, "again"};
    manager.OnNextTap.Add(&again, &Juggler::AgainOnNextTap);
    touches->Tap(0, {10, 10});
    // The lines of this tap are thrown away. What matters is that `again` fires here and puts
    // itself back on the list.
    Frames(2);
    touches->Tap(0, {10, 10});
    EXPECT_EQ(Frames(2), (Lines{"stayer", "late", "again"})) << "a one-shot subscriber that came back stays";
    // One entry, not two or none: the old one went when the list fired and the new one survived.
    EXPECT_EQ(manager.OnNextTap.Count(), 1u);
}

TEST_F(TouchEventsTest, OneShotSwipeListFiresOnceForTheNextReportedSwipe) {
    TouchManager& manager = Start();
    int nextSwipes = 0;
    manager.onNextSwipe.Add([&](const SwipeInfo& swipe) {
        ++nextSwipes;
        EXPECT_EQ(swipe.direction, SwipeInfo::Direction::LEFT);
    });
    // Moves 700 px to the left within three frames. The second Frame drops the held line, so the
    // result holds only the release frame.
    auto swipeLeft = [&] {
        touches->Down(0, {900, 900});
        Frame();
        touches->Move(0, {200, 900});
        Frame();
        touches->Up(0);
        return Frame();
    };
    EXPECT_EQ(swipeLeft(), (Lines{"upNoDrag 0", "tap 0", "up 0", "swipe LEFT"}));
    // The regular list reports the second swipe as well, while the one-shot count stays at 1.
    EXPECT_EQ(swipeLeft(), (Lines{"upNoDrag 0", "tap 0", "up 0", "swipe LEFT"}));
    EXPECT_EQ(nextSwipes, 1);
}

TEST_F(TouchEventsTest, NoTouchIsProcessedWhileInputIsInactive) {
    events.withHeld = false;
    // Start would spawn a handler that is active from the beginning, so the handler and the log
    // are set up by hand.
    TouchInputHandler& handler = SpawnHandler(/*autoEnabledOnStart=*/false);
    events.Subscribe(TouchInputHandler::TOUCH_MANAGER());
    EXPECT_FALSE(handler.IsInputActive());
    touches->Tap(0, {10, 10});
    EXPECT_EQ(Frames(3), Lines{});

    // Half a second is 30 frames. The first 20 fall short of it, and the 20 after the release pass
    // it.
    handler.SetActiveWithDelay(true, 0.5f);
    touches->Down(0, {10, 10});
    EXPECT_EQ(Frames(20), Lines{}) << "a third of a second in, still waiting";
    EXPECT_FALSE(handler.IsInputActive());
    // The finger is lifted while input is still waiting, so no half-finished touch is left over
    // when it turns active.
    touches->Up(0);
    Frames(20);
    EXPECT_TRUE(handler.IsInputActive());
    touches->Tap(0, {10, 10});
    EXPECT_EQ(Frames(2), (Lines{"down 0", "upNoDrag 0", "tap 0", "up 0"}));

    handler.SetActiveWithDelay(false, 0.2f);
    handler.SetActive(true);  // stops the pending deactivation
    // The pending switch-off was due after 0.2 s, or 12 frames. Thirty frames leave ample time for
    // it to show if it were still pending.
    Frames(30);
    EXPECT_TRUE(handler.IsInputActive());
    // Initialising a handler that is already running must not switch its input off.
    handler.Initialise();
    EXPECT_TRUE(handler.IsInputActive());
}

TEST_F(TouchEventsTest, WithTheDefaultsASecondFingerRaisesNothingAndTheStateReadsDouble) {
    TouchManager& manager = Start();
    touches->Down(0, {100, 100});
    EXPECT_EQ(Frame(), (Lines{"down 0"}));
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::SINGLE);

    touches->Down(1, {800, 800});
    touches->Move(0, {120, 100});
    // Finger 1 is counted for the state but gets no down event, and its later moves raise nothing
    // either.
    EXPECT_EQ(Frame(), (Lines{"held 0"}));
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::DOUBLE);
    touches->Move(1, {850, 800});
    EXPECT_EQ(Frame(), (Lines{"held 0"}));
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::DOUBLE);

    touches->Up(0);
    EXPECT_EQ(Frame(), (Lines{"upNoDrag 0", "tap 0", "up 0"}));
    // Finger 1 is still on the screen, yet the state drops to NONE together with finger 0.
    EXPECT_EQ(manager.CurrentTouchState(), TouchManager::TouchState::NONE);

    // Finger 1 is now first in the list, but the tables only follow finger 0.
    touches->Move(1, {900, 800});
    EXPECT_EQ(Frame(), Lines{});
    touches->Up(1);
    EXPECT_EQ(Frames(2), Lines{});
    // After both fingers have left, finger 0 works as before.
    touches->Tap(0, {50, 50});
    EXPECT_EQ(Frames(2), (Lines{"down 0", "upNoDrag 0", "tap 0", "up 0"}));
}

TEST_F(TouchEventsTest, TouchesOutsideTheZoneAreIgnoredButTheirReleaseStillComes) {
    settings->touchRectArea = Rect{0.5f, 0.0f, 0.5f, 0.5f};  // the bottom-right quarter: x >= 540, y < 960
    TouchManager& manager = Start();
    // The zone is stored as fractions of the screen and turned into pixels: 0.5 * 1080 = 540 and
    // 0.5 * 1920 = 960.
    EXPECT_EQ(manager.InputRect(), (Rect{540, 0, 540, 960}));

    touches->Tap(0, {300, 300});
    EXPECT_EQ(Frames(2), Lines{});

    touches->Down(0, {600, 300});
    EXPECT_EQ(Frame(), (Lines{"down 0"}));
    touches->Move(0, {300, 300});
    EXPECT_EQ(Frame(), Lines{}) << "held outside: no held event";
    touches->Up(0);
    // The release is not tested against the zone where the finger now is, so listeners that heard
    // the down also hear the end.
    EXPECT_EQ(Frame(), (Lines{"upNoDrag 0", "tap 0", "up 0"}));
}

TEST_F(TouchEventsTest, ATouchBeganOutsideTheZoneEndsThatFramesProcessing) {
    // Two fingers are allowed, so it is the zone and not the finger limit that silences finger 1
    // below.
    settings->MaxSimultaneousTouch = 2;
    settings->touchRectArea = Rect{0.5f, 0.0f, 0.5f, 1.0f};  // the right half
    Start();
    touches->Down(0, {100, 100});
    touches->Down(1, {800, 100});  // inside, but after the outside one in the same frame
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), Lines{}) << "held, but it never had a record";
    touches->Up(0);
    touches->Up(1);
    EXPECT_EQ(Frames(2), Lines{});
    // The same finger at the same point is accepted once no outside touch comes before it in the
    // frame.
    touches->Down(1, {800, 100});
    EXPECT_EQ(Frame(), (Lines{"down 1"}));
}

TEST_F(TouchEventsTest, TheZoneIsHalfOpenAndCanBeInverted) {
    struct Case {
        bool useRectZone;
        bool inverse;
        Vector2 point;
        bool inside;
    };
    // The left and bottom edges belong to the zone, the right and top edges do not. Inverting
    // swaps the answer, so x = 1080 becomes inside. With the zone switched off, even a point off
    // the screen passes.
    const std::vector<Case> cases = {
        {true, false, {0, 0}, true},       {true, false, {1079.9f, 1919.9f}, true}, {true, false, {1080, 500}, false},
        {true, false, {500, 1920}, false}, {true, true, {1080, 500}, true},         {true, true, {500, 500}, false},
        {false, false, {5000, -10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " inverse " << c.inverse);
        settings->useRectZone = c.useRectZone;
        settings->touchZoneInverse = c.inverse;
        // The query needs only the settings and the screen, so a manager without a handler or a
        // frame is enough.
        TouchManager manager(*settings);
        EXPECT_EQ(manager.IsTouchInRectZone(c.point), c.inside);
    }

    // The last case left the zone switched off, so it has to be turned on again before the handler
    // starts.
    settings->useRectZone = true;
    settings->touchZoneInverse = false;
    Start();
    // Repeats the edge cases with real touches, to show that event processing follows the same
    // rule as the query.
    touches->Tap(0, {1080, 500});
    EXPECT_EQ(Frames(2), Lines{}) << "on the right edge";
    touches->Tap(0, {500, 1920});
    EXPECT_EQ(Frames(2), Lines{}) << "on the top edge";
}

TEST_F(TouchEventsTest, TheZoneFollowsAWindowThatChangesSize) {
    Start();
    // Widened after the start. The point at x = 1500 lies beyond the old width of 1080 and is
    // accepted only if the zone is worked out again.
    Screen::SetResolution(2160, 1920);
    touches->Tap(0, {1500, 500});
    EXPECT_EQ(Frames(2), (Lines{"down 0", "upNoDrag 0", "tap 0", "up 0"}));
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER().InputRect(), (Rect{0, 0, 2160, 1920}));
}

TEST_F(TouchEventsTest, ACancelledTouchLetsItsConsumersGoWithoutATapOrASwipe) {
    TouchManager& manager = Start();
    int nextTaps = 0;
    manager.OnNextTap.Add([&](const FingerTouch&) { ++nextTaps; });
    touches->Down(0, {100, 900});
    Frame();
    // An 800 px move after so short a hold would end as both a tap and a swipe if the finger were
    // lifted normally.
    touches->Move(0, {900, 900});
    EXPECT_EQ(Frame(), (Lines{"held 0"}));
    touches->Cancel(0);
    // Only the up event comes, so listeners that hold on to the finger can let go of it.
    EXPECT_EQ(Frame(), (Lines{"up 0"}));
    EXPECT_EQ(manager.CurrentFinger(0), nullptr);
    EXPECT_TRUE(manager.Swipe().cancelled);
    EXPECT_EQ(Frames(2), Lines{});
    // A cancelled touch leaves the one-shot tap list unfired, unlike a release after a long hold.
    EXPECT_EQ(nextTaps, 0);
}

TEST_F(TouchEventsTest, AReleaseSkippedWithTheRestOfItsFrameStillLetsTheFingerGo) {
    settings->MaxSimultaneousTouch = 2;
    settings->touchRectArea = Rect{0.0f, 0.0f, 1.0f, 0.5f};  // the lower half
    Start();
    touches->Down(0, {100, 100});
    Frame();
    touches->Down(1, {800, 100});
    // Finger 0 comes first in the list, so what happens to it decides whether finger 1 is looked
    // at in the same frame.
    EXPECT_EQ(Frame(), (Lines{"held 0", "down 1"}));

    touches->Move(0, {100, 1500});  // first in the list and out of the zone: the frame stops there
    touches->Up(1);
    EXPECT_EQ(Frame(), Lines{});
    // Finger 0 is still outside and still raises nothing. The missing finger is found without its
    // release having been seen, so the up line comes alone.
    EXPECT_EQ(Frame(), (Lines{"up 1"})) << "finger 1 is gone from the list: let go, without a tap";
    touches->Up(0);
    EXPECT_EQ(Frame(), (Lines{"upNoDrag 0", "tap 0", "up 0"})) << "released as last held, in the zone";
    // The point (100, 1500) was never recorded, because the held frames outside the zone did not
    // update the finger.
    EXPECT_EQ(events.fingers.back().current, Vector2(100, 100));
}

}  // namespace
