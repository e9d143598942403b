/*
 * Drives the input service one frame at a time and checks the touches, mouse state and keys it
 * then reports. Events queued on `touches` reach `input` only when Frame() or runtime->Step()
 * runs, so a test queues first, steps, and reads afterwards. The text from Frame() gives, for each
 * touch, its finger id, phase, position, movement since the previous frame and tap count. Touches,
 * keys and tap chains carry over from frame to frame, so the expected values depend on the whole
 * sequence before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input/Input.h"
#include "InputFixture.h"

using namespace Engine;

namespace {

// Expected touch times are multiples of this, so it has to match the time the fixture advances per
// frame.
constexpr float kFrame = 1.0f / 60.0f;

class InputServiceTest : public Testing::InputFixture {};

TEST_F(InputServiceTest, AFingerGoesThroughThePhasesOfATouchScreen) {
    touches->Down(0, {100, 200});
    touches->Move(0, {110, 230});
    EXPECT_EQ(Frame(), "0 Began (110,230) d(0,0) t1");  // moved in its first frame, still Began
    EXPECT_FLOAT_EQ(input->Touches()[0].deltaTime, 0.0f);

    // The move made in the first frame was absorbed into the Began position, so it does not turn
    // up as a late delta here.
    EXPECT_EQ(Frame(), "0 Stationary (110,230) d(0,0) t1");
    EXPECT_NEAR(input->Touches()[0].deltaTime, kFrame, 1e-5);

    touches->Move(0, {130, 200});
    EXPECT_EQ(Frame(), "0 Moved (130,200) d(20,-30) t1");
    EXPECT_NEAR(input->Touches()[0].deltaTime, 2 * kFrame, 1e-5);  // since it began

    touches->Move(0, {150, 150});
    touches->Move(0, {130, 200});
    EXPECT_EQ(Frame(), "0 Stationary (130,200) d(0,0) t1");  // back where it was

    // The lift has its own position, which still counts as movement: (135,190) - (130,200) =
    // (5,-10). The phase is Ended all the same, not Moved.
    touches->Up(0, {135, 190});
    EXPECT_EQ(Frame(), "0 Ended (135,190) d(5,-10) t1");
    // The Stationary frame in between did not restart the clock: Moved was two frames ago, hence
    // 2/60 s.
    EXPECT_NEAR(input->Touches()[0].deltaTime, 2 * kFrame, 1e-5);  // since the last move

    // Ended is shown for exactly one frame, then the touch leaves the list.
    EXPECT_EQ(Frame(), "");
}

struct SameFrameCase {
    const char* name;
    bool heldBefore;  // finger 0 went down at (0,0) in the frame before
    std::vector<PointerEvent> events;
    // One entry per frame to run; a final "" demands that no touch is left over.
    std::vector<std::string> frames;
};

TEST_F(InputServiceTest, EventsOfOneFrameThatAFingerCannotShowAtOnceWaitForTheNextFrame) {
    using K = PointerKind;
    // Began and Ended need a frame each, while a Move folds into the Began of its own frame. In
    // "down, move and up" the finger therefore begins at (20,10), not (10,10), and the waiting Up
    // at (30,10) then shows a delta of 10. In "two taps" the second Down waits as well, behind the
    // first Up, so four events spread over four frames.
    const std::vector<SameFrameCase> cases = {
        {"down and up",
         false,
         {{0, K::Down, {10, 10}}, {0, K::Up, {10, 10}}},
         {"0 Began (10,10) d(0,0) t1", "0 Ended (10,10) d(0,0) t1", ""}},
        {"down, move and up",
         false,
         {{0, K::Down, {10, 10}}, {0, K::Move, {20, 10}}, {0, K::Up, {30, 10}}},
         {"0 Began (20,10) d(0,0) t1", "0 Ended (30,10) d(10,0) t1", ""}},
        {"two taps",
         false,
         {{0, K::Down, {10, 10}}, {0, K::Up, {10, 10}}, {0, K::Down, {12, 10}}, {0, K::Up, {12, 10}}},
         {"0 Began (10,10) d(0,0) t1", "0 Ended (10,10) d(0,0) t1", "0 Began (12,10) d(0,0) t2",
          "0 Ended (12,10) d(0,0) t2", ""}},
        {"a held finger lifts and lands elsewhere",
         true,
         {{0, K::Up, {0, 0}}, {0, K::Down, {300, 300}}},
         {"0 Ended (0,0) d(0,0) t1", "0 Began (300,300) d(0,0) t1", "0 Stationary (300,300) d(0,0) t1"}},
        {"only the tapping finger waits",
         false,
         {{0, K::Down, {10, 10}}, {0, K::Up, {10, 10}}, {1, K::Down, {500, 500}}, {1, K::Move, {510, 500}}},
         {"0 Began (10,10) d(0,0) t1 | 1 Began (510,500) d(0,0) t1",
          "0 Ended (10,10) d(0,0) t1 | 1 Stationary (510,500) d(0,0) t1", "1 Stationary (510,500) d(0,0) t1"}},
    };
    for (const SameFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start, the taps of one case near (10,10) would raise the tap count of
        // the next, and a finger still held at the end of a case would make the next Down be
        // ignored.
        Restart();
        if (c.heldBefore) {
            touches->Down(0, {0, 0});
            // Uses up the Began frame, so that the Up in the case's events can show at once
            // instead of waiting.
            Frame();
        }
        // Frame 0 is already past, so all events fall due together in the next frame.
        for (const PointerEvent& event : c.events) touches->Schedule(0, event);
        std::vector<std::string> frames;
        for (std::size_t i = 0; i < c.frames.size(); ++i) frames.push_back(Frame());
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(InputServiceTest, FingersKeepTheirIdsAndTheOrderTheyBeganIn) {
    touches->Down(0, {100, 100});
    touches->Down(1, {500, 500});
    EXPECT_EQ(Frame(), "0 Began (100,100) d(0,0) t1 | 1 Began (500,500) d(0,0) t1");

    touches->Move(1, {520, 480});
    touches->Down(1, {700, 700});  // already down: ignored
    // Finger 1 stays at (520,480): the ignored Down changes neither its position nor its phase.
    EXPECT_EQ(Frame(), "0 Stationary (100,100) d(0,0) t1 | 1 Moved (520,480) d(20,-20) t1");
    EXPECT_TRUE(log.Contains("already down"));

    touches->Up(0, {100, 100});
    touches->Down(2, {900, 900});
    EXPECT_EQ(Frame(), "0 Ended (100,100) d(0,0) t1 | 1 Stationary (520,480) d(0,0) t1 | 2 Began (900,900) d(0,0) t1");

    // Finger 0 has ended and may begin again. It goes to the back of the list, since the order is
    // by beginning and not by id, and it counts as a first tap because it lands 700 pixels from
    // its last spot.
    touches->Down(0, {100, 800});
    touches->Move(2, {880, 900});
    EXPECT_EQ(Frame(),
              "1 Stationary (520,480) d(0,0) t1 | 2 Moved (880,900) d(-20,0) t1 | 0 Began (100,800) d(0,0) t1");
    ASSERT_NE(input->FindTouch(2), nullptr);
    // The lookup goes by finger id: finger 2 sits at index 1 of the list by now.
    EXPECT_EQ(input->FindTouch(2)->deltaPosition, Vector2(-20, 0));
    EXPECT_EQ(input->FindTouch(3), nullptr);
}

TEST_F(InputServiceTest, CancelledFingersShowCanceledOnceAndBreakATapChain) {
    touches->Down(0, {100, 100});
    touches->Down(1, {600, 600});
    Frame();
    touches->Cancel(1);
    EXPECT_EQ(Frame(), "0 Stationary (100,100) d(0,0) t1 | 1 Canceled (600,600) d(0,0) t1");

    // Called between frames, this takes effect in the next one, just like a queued cancel.
    input->CancelAllTouches();
    EXPECT_EQ(Frame(), "0 Canceled (100,100) d(0,0) t1");
    EXPECT_EQ(Frame(), "");

    touches->Down(0, {100, 100});  // soon after a short touch, but that one was cancelled
    EXPECT_EQ(Frame(), "0 Began (100,100) d(0,0) t1");

    // Lifting a finger that never went down produces a log message.
    touches->Up(3, {1, 1});
    Frame();
    EXPECT_TRUE(log.Contains("not down"));
}

TEST_F(InputServiceTest, TheMouseIsFingerZero) {
    touches->Move(0, {300, 400});  // hovering
    Frame();
    // Hovering moves the mouse position without creating a touch.
    EXPECT_EQ(input->TouchCount(), 0);
    EXPECT_EQ(input->MousePosition(), Vector2(300, 400));
    EXPECT_FALSE(input->GetMouseButton(0));

    touches->Down(0, {310, 410});
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetMouseButtonUp(0));
    EXPECT_EQ(input->MousePosition(), Vector2(310, 410));

    touches->Move(0, {320, 420});
    touches->Down(1, {900, 900});
    Frame();
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButton(0));
    // A second finger neither presses another button nor pulls the mouse position to (900,900).
    EXPECT_FALSE(input->GetMouseButton(1));
    EXPECT_EQ(input->MousePosition(), Vector2(320, 420));

    touches->Up(0, {330, 430});
    Frame();
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    // The button already reads as released in the frame that reports its Up, although the touch is
    // still listed as Ended there.
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_EQ(input->MousePosition(), Vector2(330, 430));

    Frame();
    EXPECT_FALSE(input->GetMouseButtonUp(0));
    // With no finger left, the position stays where the last one lifted.
    EXPECT_EQ(input->MousePosition(), Vector2(330, 430));
}

TEST_F(InputServiceTest, KeysGoDownAndUpOnceEachEvenWithinOneFrame) {
    // F1 is pressed and released within one frame; the release waits for the next frame so that
    // the press can be seen.
    touches->PressKey(Key::F1);
    touches->KeyDown(Key::Space);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::F1));
    EXPECT_TRUE(input->GetKey(Key::F1));
    EXPECT_FALSE(input->GetKeyUp(Key::F1));
    EXPECT_TRUE(input->GetKeyDown(Key::Space));
    EXPECT_FALSE(input->GetKey(Key::Escape));

    touches->KeyDown(Key::Space);  // the keyboard repeating
    Frame();
    EXPECT_FALSE(input->GetKeyDown(Key::F1));
    EXPECT_TRUE(input->GetKeyUp(Key::F1));
    EXPECT_FALSE(input->GetKey(Key::F1));
    // A repeated KeyDown on a held key is no new press; Space merely stays held.
    EXPECT_FALSE(input->GetKeyDown(Key::Space));
    EXPECT_TRUE(input->GetKey(Key::Space));

    touches->KeyUp(Key::Space);
    Frame();
    EXPECT_FALSE(input->GetKeyUp(Key::F1));
    EXPECT_TRUE(input->GetKeyUp(Key::Space));
    EXPECT_FALSE(input->GetKey(Key::Space));
}

TEST_F(InputServiceTest, ScheduledEventsArriveInTheirFrameInTheOrderGiven) {
    // Frames count from 1, so the event for frame 3 shows after the third Step(), at index 2 of
    // `phases`.
    touches->DownAt(3, 0, {10, 10});
    touches->UpAt(5, 0, {10, 10});
    std::vector<std::string> phases;
    for (int i = 0; i < 6; ++i) {
        runtime->Step();
        phases.push_back(input->TouchCount() ? std::string(TouchPhaseName(input->Touches()[0].phase)) : "-");
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"-", "-", "Began", "Stationary", "Ended", "-"}));

    touches->DownAt(2, 0, {500, 10});  // a frame long past goes out in the next one
    touches->MoveAt(runtime->FrameCount() + 1, 0, {530, 10});
    // All three events fall due in frame 7 and are applied in the order they were queued, so the
    // finger begins at the last position, 560. Applying the two moves the other way round would
    // leave it at 530.
    touches->Move(0, {560, 10});
    EXPECT_EQ(Frame(), "0 Began (560,10) d(0,0) t1");
    EXPECT_EQ(touches->PendingCount(), 0u);
}

TEST_F(InputServiceTest, TheFacadeReadsTheCurrentRuntime) {
    touches->Down(0, {10, 20});
    touches->Down(4, {30, 40});
    runtime->Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    // GetTouch takes an index into the list, not a finger id: index 1 holds finger 4.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    EXPECT_EQ(Input::Touches(), input->Touches());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));

    // An index past the end gives a placeholder touch with finger id -1 and a log message.
    EXPECT_EQ(Input::GetTouch(2).fingerId, -1);
    EXPECT_TRUE(log.Contains("no touch at index 2"));

    // With no runtime alive, the facade answers with empty results, so callers may still ask
    // during shutdown.
    runtime.reset();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
