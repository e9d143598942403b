/*
 * Feeds simulated touches through the event system and compares the calls that arrive at recording
 * components, or the click counts of buttons. Fingers come from the fixture's helpers, such as
 * Down, Move, Up and Tap, or from the touches object followed by Steps. Handlers append short
 * strings as they are called, so a test checks the order of calls as well as their kind. Some
 * tests instead ask the system what lies under a point; those answers come from the last pass over
 * the canvases, so a frame is run between building a scene and querying it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Label.h"

using namespace Engine;

namespace {

// Records what reaches it, as "down 0", "up 0", "click 0", "enter", "exit", "begin", "drag", "end".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Down, up and click carry the finger's id, but enter and exit do not, so a list holding two
    // fingers' visits has to be read by order.
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override { events.push_back("down " + std::to_string(d.fingerId)); }
    void OnPointerUp(const PointerEventData& d) override { events.push_back("up " + std::to_string(d.fingerId)); }
    void OnPointerClick(const PointerEventData& d) override { events.push_back("click " + std::to_string(d.fingerId)); }
    void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
};

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Sums the deltas given to OnDrag alone, so it shows whether the distance covered before the
    // drag began is delivered or lost.
    Vector2 moved{0.0f};
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData& d) override {
        events.push_back("drag");
        moved += d.delta;
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

using Events = std::vector<std::string>;

class EventSystemTest : public Testing::UIFixture {
protected:
    // A button of 200 x 100 pixels centred on (540, 960).
    Button& MakeButton(Canvas& canvas, const std::string& name, int* clicks) {
        // Anchored to the canvas's middle with no offset, the image covers x 440 to 640 and y 910
        // to 1010. The point centre hits it and outside misses it.
        Image& image = MakeImage(name, canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
        Button& button = image.Owner().AddComponent<Button>();
        // The listener holds the caller's pointer and writes through it on each click, so the
        // counter must live as long as the button can still be clicked.
        button.OnClick().AddListener([clicks]() { ++*clicks; });
        return button;
    }
    EventSystem& System() { return runtime->Service<EventSystem>(); }

    const Vector2 centre{540.0f, 960.0f};
    const Vector2 outside{100.0f, 100.0f};
};

TEST_F(EventSystemTest, AClickIsADownAndAnUpOnTheSameTarget) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Target", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& recorder = image.Owner().AddComponent<Recorder>();

    // One tap gives all five calls: the click comes after the up, and the exit comes last because
    // a lifted finger is over nothing.
    Tap(centre);
    EXPECT_EQ(recorder.events, (Events{"enter", "down 0", "up 0", "click 0", "exit"}));

    recorder.events.clear();
    Down(centre);
    Move(outside);
    Up(outside);
    EXPECT_EQ(recorder.events, (Events{"enter", "down 0", "exit", "up 0"}));  // up, but no click

    recorder.events.clear();
    // The press belongs to whatever was under the finger when it went down. Sliding in later gives
    // an enter, and lifting there gives neither an up nor a click.
    Down(outside);
    Move(centre);
    Up(centre);
    EXPECT_EQ(recorder.events, (Events{"enter", "exit"}));  // never pressed here

    // A cancelled touch lets go without a click.
    recorder.events.clear();
    // The cancel is set on the touches object, so it needs Steps to run the frame that delivers
    // it. The target still gets its up, which lets it leave its pressed state.
    Down(centre);
    touches->Cancel(0);
    Steps(1);
    EXPECT_EQ(recorder.events, (Events{"enter", "down 0", "up 0", "exit"}));
}

TEST_F(EventSystemTest, EachFingerHasItsOwnPress) {
    // With the canvas's middle at x 540, offsets of -300 and 300 put the targets' centres at 240
    // and 840. Each is 200 wide, so they do not overlap.
    Canvas& canvas = MakeCanvas("Canvas");
    Image& left = MakeImage("Left", canvas.GetTransform(), {0.5f, 0.5f}, {-300, 0}, {200, 200});
    Image& right = MakeImage("Right", canvas.GetTransform(), {0.5f, 0.5f}, {300, 0}, {200, 200});
    auto& a = left.Owner().AddComponent<Recorder>();
    auto& b = right.Owner().AddComponent<Recorder>();
    // Both fingers are set down before a single step, so the two presses are handled in the same
    // frame and must be told apart by id.
    touches->Down(0, {240, 960});
    touches->Down(1, {840, 960});
    Steps(1);
    touches->Up(1, {840, 960});
    Steps(1);
    touches->Up(0, {840, 960});  // finger 0 ends on the other target: no click for anyone
    Steps(1);
    // Finger 0 moves and lifts in one frame: the left target gets the exit and the up it is owed,
    // while the right one sees only a passing enter and exit.
    EXPECT_EQ(a.events, (Events{"enter", "down 0", "exit", "up 0"}));
    EXPECT_EQ(b.events, (Events{"enter", "down 1", "up 1", "click 1", "exit", "enter", "exit"}));  // finger 0 passed by
}

TEST_F(EventSystemTest, TheTopMostGraphicTakesThePointer) {
    int back = 0, front = 0, later = 0, sibling = 0;
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    // The front button is made before the back one, so it is the canvas's sorting order, 5 against
    // 0, that decides and not the order of creation.
    MakeButton(high, "Front", &front);
    MakeButton(low, "Back", &back);
    Tap(centre);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    // Equal sorting orders: the canvas later in the hierarchy is on top.
    Canvas& alsoHigh = MakeCanvas("AlsoHigh", 5);
    MakeButton(alsoHigh, "Later", &later);
    Tap(centre);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(front, 1);

    // Within a canvas, the later sibling is drawn over, so it is hit first.
    MakeButton(alsoHigh, "Sibling", &sibling);
    Tap(centre);
    EXPECT_EQ(sibling, 1);
    EXPECT_EQ(later, 1);

    // A child graphic hands its press to the button above it.
    Button& parent = MakeButton(low, "Parent", &back);
    high.Owner().SetActive(false);
    alsoHigh.Owner().SetActive(false);
    // The label lies over the middle of the button and has no click handler of its own, so the
    // click has to climb to its parent.
    MakeRect("Text", parent.GetTransform(), {0.5f, 0.5f}, {0, 0}, {50, 50}).Owner().AddComponent<Label>();
    Tap(centre);
    EXPECT_EQ(back, 1);
}

TEST_F(EventSystemTest, AClearFullScreenBlockerSwallowsEveryTouch) {
    int clicks = 0;
    Canvas& menu = MakeCanvas("Menu");
    MakeButton(menu, "Next", &clicks);
    Canvas& blocker = MakeCanvas("Blocker", 999999);
    Image& shield = MakeImage("Shield", blocker.GetTransform(), {0, 0}, {0, 0}, {0, 0});
    // Stretching spreads the anchors to the canvas's corners, so the zero size given above becomes
    // a margin of zero and the shield covers the whole canvas.
    shield.GetRectTransform().Stretch();
    // Hit-testing goes by the rectangle and not by the colour's alpha, so a graphic that cannot be
    // seen still takes touches.
    shield.SetColor(Color::Clear());

    Down(centre);
    EXPECT_TRUE(System().IsPointerOverUI(0));
    Up(centre);
    Down(outside);
    EXPECT_TRUE(System().IsPointerOverUI(0));  // everywhere
    Up(outside);
    EXPECT_EQ(clicks, 0);

    blocker.Owner().SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // With the shield gone, the menu's only graphic is the button in the middle, so this finger is
    // down over nothing.
    Down(outside);
    EXPECT_FALSE(System().IsPointerOverUI(0));
    EXPECT_FALSE(System().IsPointerOverUI(3));  // no such finger
    Up(outside);
}

TEST_F(EventSystemTest, CanvasGroupsLetPointersThroughOrTurnWidgetsOff) {
    int below = 0, above = 0;
    Canvas& low = MakeCanvas("Low", 0);
    MakeButton(low, "Below", &below);
    Canvas& high = MakeCanvas("High", 1);
    Button& top = MakeButton(high, "Above", &above);
    auto& group = high.Owner().AddComponent<CanvasGroup>();

    // The group sits on the canvas's object and applies to the button beneath it. Without raycast
    // blocking the tap falls through to the lower canvas.
    group.SetBlocksRaycasts(false);
    Tap(centre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group.SetBlocksRaycasts(true);
    // Not interactable is a different state from not blocking: the button is still hit and hides
    // what is under it, but it does not click.
    group.SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(below, 1);  // still blocked by the button above...
    EXPECT_EQ(above, 0);  // ...which does nothing
    EXPECT_EQ(top.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    Steps(1);
    EXPECT_EQ(top.TargetGraphic()->Tint(), top.Colors().disabledColor);

    // The group's flag and the button's own must both be on. Here the group allows clicks and the
    // button refuses them, then both allow them.
    group.SetInteractable(true);
    top.SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(above, 0);
    top.SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, AGraphicDestroyedAfterThePassIsNoLongerHitAndTheOthersStay) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& back = MakeImage("Back", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Image& hidden = MakeImage("Hidden", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Image& front = MakeImage("Front", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Steps(1);
    EXPECT_EQ(System().RaycastTop(centre), &front.Owner());
    // Left out of the last pass, its place in the list is another's now: that entry must stay.
    hidden.Owner().SetActive(false);
    Steps(1);
    // Suppose the first pass listed Back, Hidden, Front at 0, 1, 2. The second lists Back and
    // Front at 0 and 1, so a removal that trusted Hidden's old place 1 would drop Front.
    hidden.Owner().SetActive(true);
    DestroyImmediate(hidden.Owner());
    EXPECT_EQ(System().RaycastTop(centre), &front.Owner());
    // No frame runs before the next query, so the destruction itself has to take the entry out of
    // the list.
    DestroyImmediate(front.Owner());
    EXPECT_EQ(System().RaycastTop(centre), &back.Owner());
    EXPECT_EQ(System().RaycastAll(centre).size(), 1u);
}

TEST_F(EventSystemTest, OnlyRaycastTargetsOnCanvasesWithARaycasterAreHit) {
    Canvas& looked = MakeCanvas("LookedAt", 0, false);
    MakeImage("Picture", looked.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Down(centre);
    EXPECT_FALSE(System().IsPointerOverUI(0));
    Up(centre);

    Canvas& touched = MakeCanvas("Touched");
    Image& image = MakeImage("Picture", touched.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    image.SetRaycastTarget(false);
    Down(centre);
    EXPECT_FALSE(System().IsPointerOverUI(0));
    Up(centre);
    image.SetRaycastTarget(true);
    Down(centre);
    EXPECT_TRUE(System().IsPointerOverUI(0));
    EXPECT_EQ(System().RaycastTop(centre), &image.Owner());
    Up(centre);
}

TEST_F(EventSystemTest, ADragPastTheThresholdTakesThePressFromAButton) {
    int clicks = 0;
    Canvas& canvas = MakeCanvas("Canvas");
    // The list is the item's parent and handles drags, while the button on the item handles the
    // press. One finger can therefore start as a click on the child and end as a drag on the
    // parent.
    Image& list = MakeImage("List", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {800, 800});
    auto& drags = list.Owner().AddComponent<DragRecorder>();
    Image& item = MakeImage("Item", list.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    item.Owner().AddComponent<Button>().OnClick().AddListener([&clicks]() { ++clicks; });

    Down(centre);
    Move(centre + Vector2(0.0f, 5.0f));  // within the threshold: still a press
    EXPECT_TRUE(drags.events.empty());
    Up(centre + Vector2(0.0f, 5.0f));
    EXPECT_EQ(clicks, 1);

    Down(centre);
    // The first move already passes the threshold and gives both begin and drag. The deltas of 30
    // and 30 add up to 60, so nothing is lost, and the lift no longer clicks.
    Move(centre + Vector2(0.0f, 30.0f));
    Move(centre + Vector2(0.0f, 60.0f));
    Up(centre + Vector2(0.0f, 60.0f));
    EXPECT_EQ(drags.events, (Events{"begin", "drag", "drag", "end"}));
    EXPECT_NEAR(drags.moved.y, 60.0f, 1e-4f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(EventSystemTest, AGraphicThatLeavesIsOffTheHitListAtOnce) {
    // Readers such as the autoplay bot hit-test from the last pass, before the next frame's passes run.
    Canvas& canvas = MakeCanvas("Screen");
    Image& image = MakeImage("Picture", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Steps(1);
    ASSERT_EQ(System().RaycastTop(centre), &image.Owner());
    // No step follows, so the query still reads the last pass's list, and switching the object off
    // must remove its entry by itself.
    image.Owner().SetActive(false);
    EXPECT_EQ(System().RaycastTop(centre), nullptr);
    image.Owner().SetActive(true);
    Steps(1);
    ASSERT_EQ(System().RaycastTop(centre), &image.Owner());
    // Destroyed at the frame's end, after its last pass: the lists must not keep the freed graphic.
    Destroy(image.Owner());
    Steps(1);
    EXPECT_EQ(System().RaycastTop(centre), nullptr);
}

}  // namespace
