/*
 * Exercises the widgets through touches and typed text as well as through direct calls. Each test
 * builds its widget from plain images and labels on a fresh canvas, adds listeners that record
 * what they hear, and then compares the state, the look and the recorded events. Most touch points
 * come from At, which turns a fraction of a rect into a screen position. The steps within a test
 * depend on each other, because the values and the recorded events carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Dropdown.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"

using namespace Engine;

namespace {

class WidgetsTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // The screen point at a fraction of a rectangle.
    static Vector2 At(const RectTransform& rect, Vector2 fraction) {
        // Layout is brought up to date first, so that a rect changed since the last frame is
        // measured where it now belongs.
        Canvas::ForceUpdateCanvases();
        const Rect r = rect.WorldRect();
        // Fractions may lie outside 0 to 1: 1.5 on a track 400 wide is 600 from its left edge, 200
        // beyond the right one.
        return {r.x + r.width * fraction.x, r.y + r.height * fraction.y};
    }

    Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, ButtonsTintTheirGraphicByState) {
    Image& image = MakeImage("Button", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Button& button = image.Owner().AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = Color(1, 0, 0);
    button.SetColors(colors);
    const Vector2 centre = At(button.GetRectTransform(), {0.5f, 0.5f});
    // The finger stays down, so the pressed state can be looked at before Up ends it.
    Down(centre);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), Color(1, 0, 0));
    EXPECT_EQ(image.GetColor(), Color::White());  // the colour itself stays
    Up(centre);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_NE(image.Tint(), Color(1, 0, 0));
    int clicks = 0;
    // The listener is added after the first press, so that press is not counted.
    button.OnClick().AddListener([&clicks]() { ++clicks; });
    button.Click();
    button.Owner().SetActive(false);
    button.Click();
    // Two calls but one click: the call on the inactive object does not reach the listener.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, SlidersFollowTheFingerAlongTheirTrack) {
    Image& track = MakeImage("Slider", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 40});
    Slider& slider = track.Owner().AddComponent<Slider>();
    RectTransform& fillArea = MakeRect("Fill Area", track.GetTransform(), {0, 0}, {0, 0}, {0, 0});
    // The area now fills the track, so a share of its width is the same share of the track's 400.
    fillArea.Stretch();
    Image& fill = MakeImage("Fill", fillArea, {0, 0}, {0, 0}, {0, 0});
    // With no size delta the fill's size comes from its anchors alone.
    fill.GetRectTransform().SetSizeDelta({0, 0});
    slider.SetFillRect(&fill.GetRectTransform());
    std::vector<float> heard;
    slider.OnValueChanged().AddListener([&heard](float value) { heard.push_back(value); });

    const RectTransform& rect = track.GetRectTransform();
    Down(At(rect, {0.25f, 0.5f}));
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    Move(At(rect, {0.75f, 0.5f}));
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    Move(At(rect, {1.5f, 0.5f}));  // beyond the end
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Up(At(rect, {1.5f, 0.5f}));
    // One event for each change, 0.25, 0.75 and 1; lifting the finger where it already was adds
    // none.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);

    // The fill covers the track up to the value.
    slider.SetValue(0.4f);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill.GetRectTransform().WorldRect().width, 0.4f * 400.0f, 1e-3f);
    EXPECT_NEAR(fill.GetRectTransform().WorldRect().xMin(), rect.WorldRect().xMin(), 1e-3f);

    // Whole numbers in a range, reversed direction.
    heard.clear();
    // The value 0.4 also lies inside the new range, so it is kept as it is and not rescaled to 4.
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    slider.SetDirection(Slider::Direction::RightToLeft);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    slider.SetValue(3.2f);  // still 3: nobody hears it
    // Whole numbers rounded the 0.4 down to 0 (heard); the range change alone changed nothing.
    EXPECT_EQ(heard, (std::vector<float>{0.0f, 3.0f}));
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill.GetRectTransform().WorldRect().xMax(), rect.WorldRect().xMax(), 1e-3f);  // fills from the right
    // The value 3 in a range of 0 to 10 is 0.3 of the track, so 120 of 400.
    EXPECT_NEAR(fill.GetRectTransform().WorldRect().width, 0.3f * 400.0f, 1e-3f);
}

TEST_F(WidgetsTest, PointerEventsTellCodeOfTheDownAndUpBesideTheWidget) {
    Image& track = MakeImage("Slider", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 40});
    Slider& slider = track.Owner().AddComponent<Slider>();
    PointerEvents& events = track.Owner().AddComponent<PointerEvents>();
    std::vector<std::string> heard;
    events.OnDown().Add(
        [&heard](const PointerEventData& data) { heard.push_back("down " + std::to_string(data.fingerId)); });
    events.OnUp().Add([&heard](const PointerEventData&) { heard.push_back("up"); });
    const RectTransform& rect = track.GetRectTransform();
    // Finger 3 differs from the helpers' default of 0, so the recorded text shows that the id is
    // passed on.
    Down(At(rect, {0.25f, 0.5f}), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 3"}));
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);  // the slider hears the same down
    Move(At(rect, {0.5f, 0.5f}), 3);
    Up(At(rect, {0.5f, 0.5f}), 3);
    // The move in between leaves no entry, as neither listener hears it.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 3", "up"}));
    // The track is centred on the screen, 340 to 740 across and 940 to 980 up, so this point near
    // the corner misses it.
    Tap({5.0f, 5.0f});  // elsewhere
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetsTest, TogglesFlipOnClickAndShowTheirMark) {
    Image& box = MakeImage("Toggle", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    Toggle& toggle = box.Owner().AddComponent<Toggle>();
    Image& mark = MakeImage("Checkmark", box.GetTransform(), {0.5f, 0.5f}, {0, 0}, {60, 60});
    toggle.SetGraphic(&mark);
    std::vector<bool> heard;
    toggle.OnValueChanged().AddListener([&heard](bool on) { heard.push_back(on); });
    // A new toggle is on, so the first tap switches it off.
    ASSERT_TRUE(toggle.IsOn());
    const Vector2 centre = At(box.GetRectTransform(), {0.5f, 0.5f});
    Tap(centre);
    EXPECT_FALSE(toggle.IsOn());
    // The mark is hidden through the alpha of its tint; the test does not expect its object to be
    // switched off.
    EXPECT_FLOAT_EQ(mark.Tint().a, 0.0f);
    Tap(centre);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FLOAT_EQ(mark.Tint().a, 1.0f);
    toggle.SetIsOn(true);  // no change, no event
    toggle.SetIsOnWithoutNotify(false);
    // Only the two taps were heard: setting the same value and setting without notice both leave
    // the list alone.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WidgetsTest, InputFieldsTakeTypedTextWhileSelected) {
    Image& back = MakeImage("Input", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 80});
    InputField& input = back.Owner().AddComponent<InputField>();
    Label& text = MakeRect("Text", back.GetTransform(), {0.5f, 0.5f}, {0, 0}, {380, 70}).Owner().AddComponent<Label>();
    input.SetTextComponent(&text);
    input.SetContentType(InputField::ContentType::IntegerNumber);
    std::vector<std::string> ended;
    input.OnEndEdit().AddListener([&ended](std::string value) { ended.push_back(value); });
    EventSystem& events = runtime->Service<EventSystem>();

    events.SubmitText("5");  // not selected yet: nothing
    EXPECT_EQ(input.Text(), "");
    Tap(At(back.GetRectTransform(), {0.5f, 0.5f}));
    EXPECT_TRUE(input.IsFocused());
    // Characters are taken one by one: -12 is typed, the letter is refused, the backspace leaves
    // -1, the 3 makes -13 and the last backspace gives -1 again.
    events.SubmitText("-12a\b3\b");
    EXPECT_EQ(input.Text(), "-1");
    // The newline is not added to the text; it ends the edit, which drops the focus and sends the
    // end event.
    events.SubmitText("7\n");
    EXPECT_EQ(input.Text(), "-17");
    EXPECT_EQ(text.Text(), "-17");
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-17"}));

    // Pressing elsewhere ends an edit too.
    Tap(At(back.GetRectTransform(), {0.5f, 0.5f}));
    // Selecting the field again keeps its text, so the 0 is appended to -17.
    events.SubmitText("0");
    Tap({10.0f, 10.0f});
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-17", "-170"}));

    input.SetContentType(InputField::ContentType::DecimalNumber);
    input.SetCharacterLimit(5);
    input.SetText("");
    // Focus is given by code here, without a tap.
    input.ActivateInputField();
    // The second point is refused and does not count towards the limit of 5, so 1.234 fills the
    // field and 567 is dropped.
    events.SubmitText("1.2.34567");
    EXPECT_EQ(input.Text(), "1.234");
}

TEST_F(WidgetsTest, DropdownsOpenAListAndChooseAnOption) {
    Image& back = MakeImage("Dropdown", canvas->GetTransform(), {0.5f, 0.5f}, {0, 200}, {400, 100});
    Dropdown& dropdown = back.Owner().AddComponent<Dropdown>();
    Label& caption =
        MakeRect("Caption", back.GetTransform(), {0.5f, 0.5f}, {0, 0}, {380, 90}).Owner().AddComponent<Label>();
    dropdown.SetCaptionText(&caption);
    dropdown.AddOptions({"Armor", "Helmet", "Weapon"});
    // The value starts at 0, so adding options shows the first one in the caption at once.
    EXPECT_EQ(caption.Text(), "Armor");
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener([&heard](int value) { heard.push_back(value); });

    const Vector2 opener = At(back.GetRectTransform(), {0.5f, 0.5f});
    Tap(opener);
    ASSERT_TRUE(dropdown.IsExpanded());
    // The items are asked for while the list is open, since the rects used below belong to the
    // opened list.
    const auto items = dropdown.Items();
    ASSERT_EQ(items.size(), 3u);
    // The list hangs below the drop-down, one item height per option.
    const Rect first = items[0]->GetTransform().Owner().UseTransform<RectTransform>().WorldRect();
    // The top edge of the first item meets the bottom edge of the drop-down: centre 960 + 200,
    // less half of 100, is 1110.
    EXPECT_NEAR(first.yMax(), back.GetRectTransform().WorldRect().yMin(), 1e-2f);
    const Vector2 weapon = At(items[2]->UseTransform<RectTransform>(), {0.5f, 0.5f});
    Tap(weapon);
    EXPECT_FALSE(dropdown.IsExpanded());
    // The value is the index of the option, counted from 0, so Weapon is 2.
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.Text(), "Weapon");
    // Opening the list sends no event; only the choice does.
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // Clicking outside the open list closes it and chooses nothing.
    Tap(opener);
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap({20.0f, 20.0f});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    // Another frame passes before the lookup, so removal need not be complete at the moment of the
    // click.
    Steps(1);
    EXPECT_EQ(runtime->FindObject("Dropdown Blocker"), nullptr);  // what the list made is gone

    dropdown.ClearOptions();
    EXPECT_EQ(caption.Text(), "");
    dropdown.SetValue(4);
    // With no options left there is no valid index, and 4 falls back to 0.
    EXPECT_EQ(dropdown.Value(), 0);
}

}  // namespace
