/*
 * Checks where layout groups, size fitters and scroll rectangles put their children inside a panel
 * of 1000 x 600. Tests build children under the panel, set the group's options and read the result
 * through Placed, which brings the layout up to date first. Its coordinates run down from the
 * panel's top-left corner, so the expected numbers read like padding plus cells plus spacing. The
 * scroll test also sends touches and inspects the draw list, because clipping has to hold for both
 * drawing and hit-testing.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/Text/Font.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Label.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

class LayoutTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
        panel = &MakeRect("Panel", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {1000, 600});
    }
    // A child's top-left corner from the panel's top-left, y downward, and its size.
    Rect Placed(const RectTransform& child) const {
        // Changed options show in the rectangles only after a layout pass, so one is forced before
        // reading and the tests need not step a frame.
        Canvas::ForceUpdateCanvases();
        const Rect r = child.RectIn(*panel);
        const Rect p = panel->GetRect();
        // Rectangles have y upward, so the distance from the top is the panel's yMax less the
        // child's yMax.
        return {r.xMin() - p.xMin(), p.yMax() - r.yMax(), r.width, r.height};
    }

    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, GridsFillRowsOfCells) {
    auto& grid = panel->Owner().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({300, 150});
    grid.SetSpacing({10, 20});
    grid.SetPadding({5, 0, 7, 0});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // The cells start at 10 x 10 in the panel's middle, so a pass that failed to place or size
    // them would show.
    for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect("Cell", *panel, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    for (int i = 0; i < 5; ++i) {
        const Rect r = Placed(*cells[static_cast<std::size_t>(i)]);
        // Cell 4 is in column 1 of row 1: x is 5 + 310 = 315 and y is 7 + 170 = 177.
        EXPECT_NEAR(r.x, 5.0f + static_cast<float>(i % 3) * 310.0f, 1e-3f) << i;
        EXPECT_NEAR(r.y, 7.0f + static_cast<float>(i / 3) * 170.0f, 1e-3f) << i;
        EXPECT_NEAR(r.width, 300.0f, 1e-3f);
        EXPECT_NEAR(r.height, 150.0f, 1e-3f);
    }
    EXPECT_NEAR(grid.PreferredSize().x, 5 + 3 * 300 + 2 * 10, 1e-3f);
    // Five cells in three columns need two rows: 7 + 300 + 20 = 327.
    EXPECT_NEAR(grid.PreferredSize().y, 7 + 2 * 150 + 20, 1e-3f);

    // Inactive children take no cell; the inspector resizes cells.
    cells[1]->Owner().SetActive(false);
    grid.SetCellSize({500, 250});
    // With cell 1 inactive, cell 2 moves up into the second column, at 5 + 500 + 10 = 515.
    EXPECT_NEAR(Placed(*cells[2]).x, 5.0f + 510.0f, 1e-3f);
    EXPECT_NEAR(Placed(*cells[2]).width, 500.0f, 1e-3f);

    // As many columns as fit, filled from the right.
    cells[1]->Owner().SetActive(true);
    grid.SetCellSize({300, 150});
    // The width left after padding is 995, and three cells with two gaps take 920 while a fourth
    // would not fit. Cell 0 then starts the rightmost of three columns, at 625, and cell 3 wraps.
    grid.SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    EXPECT_NEAR(Placed(*cells[0]).x, 5.0f + 2 * 310.0f, 1e-3f);
    EXPECT_NEAR(Placed(*cells[3]).y, 7.0f + 170.0f, 1e-3f);
}

TEST_F(LayoutTest, ListsStackTheirLinesAndGrowWithThem) {
    if (!Font::Regular()) GTEST_SKIP() << "DejaVu fonts are not installed";
    // The pivot on the top edge makes the panel grow downward as the fitter changes its height.
    panel->SetPivot({0.5f, 1.0f});
    auto& list = panel->Owner().AddComponent<VerticalLayoutGroup>();
    list.SetSpacing(10.0f);
    list.SetChildControlHeight(true);
    list.SetPadding({20, 20, 0, 0});
    auto& fitter = panel->Owner().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    std::vector<Label*> lines;
    for (const char* text : {"one line", "two\nlines", "<size=80>big</size>"}) {
        RectTransform& line = MakeRect("Line", *panel, {0.5f, 0.5f}, {0, 0}, {100, 100});
        Label& label = line.Owner().AddComponent<Label>();
        label.SetText(text);
        lines.push_back(&label);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    float y = 0.0f;
    for (Label* label : lines) {
        const Rect r = Placed(label->GetRectTransform());
        EXPECT_NEAR(r.y, y, 1e-2f);
        EXPECT_NEAR(r.x, 20.0f, 1e-3f);
        EXPECT_NEAR(r.width, 960.0f, 1e-3f);
        EXPECT_NEAR(r.height, label->PreferredHeight(), 1e-3f);
        // The next line starts one spacing below this one, so after the loop y holds one spacing
        // too many, which the check of the panel's height takes off.
        y += r.height + 10.0f;
    }
    // Labels without a size tag are drawn at size 36 here, and the line height is given per unit
    // of size.
    const float perLine = Font::Regular()->LineHeight() * 36.0f;
    EXPECT_NEAR(Placed(lines[1]->GetRectTransform()).height, 2 * perLine, 1e-2f);
    EXPECT_NEAR(panel->Size().y, y - 10.0f, 1e-2f);

    // A new line is placed within the same frame after a rebuild.
    RectTransform& extra = MakeRect("Line", *panel, {0.5f, 0.5f}, {0, 0}, {100, 100});
    extra.Owner().AddComponent<Label>().SetText("new");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // The running y already includes the spacing after the third line, so it is just where the new
    // line begins.
    EXPECT_NEAR(Placed(extra).y, y, 1e-2f);
    EXPECT_NEAR(panel->Size().y, y + perLine, 1e-2f);
}

TEST_F(LayoutTest, AScrolledListStaysWithinItsEndsAndIsClippedToItsViewport) {
    // The panel is the viewport (600 high); its content is 1500 high, top-aligned.
    panel->Owner().AddComponent<RectMask2D>();
    auto& scroll = panel->Owner().AddComponent<ScrollRect>();
    // Anchor and pivot are both at the top, so the content's anchored y is simply how far it has
    // been scrolled, 0 at the start.
    RectTransform& content = MakeRect("Content", *panel, {0.5f, 1.0f}, {0, 0}, {1000, 1500});
    content.SetPivot({0.5f, 1.0f});
    scroll.SetContent(&content);
    for (int i = 0; i < 15; ++i)
        MakeImage("Line", content, {0.5f, 1.0f}, {0, -50.0f - 100.0f * static_cast<float>(i)}, {900, 90});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

    // Dragging up shows lines further down, but never past the content's end.
    const Vector2 onLine{540.0f, 1010.0f};  // the third line
    Canvas::ForceUpdateCanvases();
    ASSERT_NE(runtime->Service<EventSystem>().RaycastTop(onLine), nullptr);
    // The line itself has no drag handler, so the drag climbs to the scroll rectangle on the
    // panel.
    Down(onLine);
    Move(onLine + Vector2(0.0f, 300.0f));
    EXPECT_NEAR(content.AnchoredPosition().y, 300.0f, 1e-2f);
    Move(onLine + Vector2(0.0f, 3000.0f));
    Up(onLine + Vector2(0.0f, 3000.0f));
    // The content can travel 1500 - 600 = 900 at most, however far the finger goes.
    EXPECT_NEAR(content.AnchoredPosition().y, 900.0f, 1e-2f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.AnchoredPosition().y, 450.0f, 1e-2f);

    // Only what is inside the viewport is drawn, cut at its edges.
    UIDrawList list;
    UI::BuildDrawList(*runtime, list);
    const Rect view = panel->WorldRect();
    ASSERT_FALSE(list.quads.empty());
    EXPECT_LT(list.quads.size(), 15u);
    for (const UIQuad& quad : list.quads) {
        for (const Vector3& corner : quad.corners) {
            EXPECT_GE(corner.y, view.yMin() - 1e-3f);
            EXPECT_LE(corner.y, view.yMax() + 1e-3f);
        }
    }
    // Pointers outside the viewport do not reach the lines scrolled out of it.
    EXPECT_EQ(runtime->Service<EventSystem>().RaycastTop({540.0f, view.yMax() + 20.0f}), nullptr);
}

}  // namespace
