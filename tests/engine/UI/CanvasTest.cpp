/*
 * Checks UI canvases from their scale factor to the quads they hand over for drawing. Tests build
 * a small hierarchy with the fixture's helpers on a screen of 1080 by 1920 pixels. They then
 * either bring the layout up to date, by ForceUpdateCanvases or by a frame, and read rectangles,
 * or call UI::BuildDrawList and read the result. That list holds layers in drawing order, each
 * naming its canvas and a range of the shared quad array. Every pass replaces the contents of the
 * list, so one list serves for several passes in a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "UIFixture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"

using namespace Engine;

namespace {

class CanvasTest : public Testing::UIFixture {};

// Counts the notices a rectangle gets about its size, so a test can tell one notice for a change
// from repeated or missing ones.
class DimensionSpy : public Component {
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST(CanvasScalerTest, ScaleFactorsForScreens) {
    struct Case {
        const char* name;
        ScaleMode mode;
        Vector2 reference;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        PhysicalUnit unit;
        Vector2 screen;
        // Dots per inch of the screen; 0 stands for an unknown density, for which the scaler falls
        // back to 96.
        float dpi;
        float expected;
    };
    // Width and height ratios are blended as logarithms with weights 0.25 and 0.75. The width
    // ratio is above 1 and the height ratio 0.9375, and the heavier height weight pulls the result
    // to about 0.985.
    const float gameCanvas = std::exp2(0.25f * std::log2(1080.0f / 946.0f) + 0.75f * std::log2(1920.0f / 2048.0f));
    // In log space the ratios 2 and 0.5 cancel out to 1, where a plain average would give 1.25.
    // For the same screen Expand takes the smaller ratio, 0.5, and Shrink the larger, 2. Physical
    // sizes are the density divided by units per inch: 144 / 72 = 2 for points and 254 / 2.54 =
    // 100 for centimetres.
    const Case cases[] = {
        {"by width",
         ScaleMode::ScaleWithScreenSize,
         {1080, 1920},
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         PhysicalUnit::Points,
         {540, 1200},
         0,
         0.5f},
        {"by height",
         ScaleMode::ScaleWithScreenSize,
         {1080, 1920},
         ScreenMatchMode::MatchWidthOrHeight,
         1.0f,
         PhysicalUnit::Points,
         {540, 960},
         0,
         0.5f},
        {"half way in log space",
         ScaleMode::ScaleWithScreenSize,
         {1000, 1000},
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         PhysicalUnit::Points,
         {2000, 500},
         0,
         1.0f},
        {"the game's canvas",
         ScaleMode::ScaleWithScreenSize,
         {946, 2048},
         ScreenMatchMode::MatchWidthOrHeight,
         0.75f,
         PhysicalUnit::Points,
         {1080, 1920},
         440,
         gameCanvas},
        {"expand",
         ScaleMode::ScaleWithScreenSize,
         {1000, 1000},
         ScreenMatchMode::Expand,
         0.0f,
         PhysicalUnit::Points,
         {2000, 500},
         0,
         0.5f},
        {"shrink",
         ScaleMode::ScaleWithScreenSize,
         {1000, 1000},
         ScreenMatchMode::Shrink,
         0.0f,
         PhysicalUnit::Points,
         {2000, 500},
         0,
         2.0f},
        {"points",
         ScaleMode::ConstantPhysicalSize,
         {0, 0},
         ScreenMatchMode::Expand,
         0.0f,
         PhysicalUnit::Points,
         {1080, 1920},
         144,
         2.0f},
        {"no density: fallback",
         ScaleMode::ConstantPhysicalSize,
         {0, 0},
         ScreenMatchMode::Expand,
         0.0f,
         PhysicalUnit::Points,
         {1080, 1920},
         0,
         96.0f / 72.0f},
        {"centimetres",
         ScaleMode::ConstantPhysicalSize,
         {0, 0},
         ScreenMatchMode::Expand,
         0.0f,
         PhysicalUnit::Centimeters,
         {1080, 1920},
         254,
         100.0f},
    };
    // One scaler serves all the cases, so the loop sets every property each time and nothing
    // carries over. It belongs to no canvas, as ComputeScaleFactor works from its arguments and
    // its own settings.
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.SetUIScaleMode(c.mode);
        scaler.SetReferenceResolution(c.reference);
        scaler.SetScreenMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
        scaler.SetPhysicalUnit(c.unit);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-4f) << c.name;
    }
    // In this mode the screen size and density passed in do not matter; the factor is the one that
    // was set.
    scaler.SetUIScaleMode(ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(3.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1, 1}, 0), 3.0f);
}

TEST_F(CanvasTest, AScreenCanvasCoversTheScreenInItsOwnUnits) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.SetUIScaleMode(ScaleMode::ScaleWithScreenSize);
    // Exactly half the screen in both directions, so the factor is 2 however width and height are
    // weighted.
    scaler.SetReferenceResolution({540.0f, 960.0f});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // The world rectangle is in pixels while Size is in canvas units: 540 units times 2 are the
    // 1080 pixels of the screen.
    const Rect world = canvas.GetRectTransform().WorldRect();
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 0.0f, 1e-3f);
    EXPECT_NEAR(world.width, 1080.0f, 1e-3f);
    EXPECT_NEAR(world.height, 1920.0f, 1e-3f);
    EXPECT_NEAR(canvas.GetRectTransform().Size().x, 540.0f, 1e-3f);

    // An element 100 units wide at the top-right corner is 200 pixels wide there.
    RectTransform& corner = MakeRect("Corner", canvas.GetTransform(), {1, 1}, {-50, -50}, {100, 100});
    Canvas::ForceUpdateCanvases();
    const Rect placed = corner.WorldRect();
    // The centre lies 50 units inside the corner and half the width is 50 units, so the right edge
    // touches the screen edge exactly.
    EXPECT_NEAR(placed.xMax(), 1080.0f, 1e-3f);
    EXPECT_NEAR(placed.yMax(), 1920.0f, 1e-3f);
    EXPECT_NEAR(placed.width, 200.0f, 1e-3f);
}

TEST_F(CanvasTest, ANewResolutionReachesEveryRectangleAtTheNextFrame) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), {0, 0}, {0, 0}, {0, 0});
    // Stretching ties the panel to its parent's size, which is what makes it feel a change of
    // resolution.
    panel.Stretch();
    auto& canvasSpy = canvas.Owner().AddComponent<DimensionSpy>();
    auto& panelSpy = panel.Owner().AddComponent<DimensionSpy>();
    Steps(1);
    // Taken after a first frame because building the hierarchy may send notices of its own; only
    // the difference from here on matters.
    const int before = panelSpy.changes;
    Screen::SetResolution(1440, 2560);
    Steps(1);
    // Exactly one notice for one change: more would mean that the rectangle was resolved through
    // an intermediate size.
    EXPECT_EQ(panelSpy.changes, before + 1);
    EXPECT_GE(canvasSpy.changes, 1);
    EXPECT_NEAR(panel.WorldRect().width, 1440.0f, 1e-3f);
    Steps(2);
    EXPECT_EQ(panelSpy.changes, before + 1);  // nothing changed since
}

TEST_F(CanvasTest, CanvasGroupsMultiplyTheirAlphaDownTheHierarchy) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeRect("Outer", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& outerGroup = outer.Owner().AddComponent<CanvasGroup>();
    RectTransform& inner = MakeRect("Inner", outer, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& innerGroup = inner.Owner().AddComponent<CanvasGroup>();
    Image& image = MakeImage("Image", inner, {0.5f, 0.5f}, {0, 0}, {100, 100});
    image.SetColor(Color(1, 0, 0, 0.8f));
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);

    UIDrawList list;
    UI::BuildDrawList(*runtime, list);
    ASSERT_EQ(list.quads.size(), 1u);
    // The two groups multiply to 0.5 * 0.5 = 0.25, and the image's own 0.8 brings the quad to 0.2.
    // Only alpha is affected; red stays at 1.
    EXPECT_NEAR(list.quads[0].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(list.quads[0].color.r, 1.0f);
    EXPECT_NEAR(CanvasGroup::EffectOn(image.GetTransform()).alpha, 0.25f, 1e-6f);

    // Cuts the chain at the inner group, so only its own 0.5 applies and the quad goes up to 0.4.
    innerGroup.SetIgnoreParentGroups(true);
    UI::BuildDrawList(*runtime, list);
    EXPECT_NEAR(list.quads[0].color.a, 0.8f * 0.5f, 1e-6f);

    // A disabled group counts as if it were absent. The result is 0.4 again, this time with the
    // inner group listening to its parents.
    outerGroup.SetEnabled(false);
    innerGroup.SetIgnoreParentGroups(false);
    UI::BuildDrawList(*runtime, list);
    EXPECT_NEAR(list.quads[0].color.a, 0.8f * 0.5f, 1e-6f);

    innerGroup.SetAlpha(0.0f);  // nothing to draw at all
    UI::BuildDrawList(*runtime, list);
    EXPECT_TRUE(list.quads.empty());
}

TEST_F(CanvasTest, ElementsBelowAPlainTransformAreStillPlacedAndDrawn) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& group = SceneObject::Create("Group", &canvas.GetTransform());  // no rect transform
    // The offset of the plain transform must still reach the image, although that transform has no
    // rectangle to anchor to.
    group.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    Image& image = MakeImage("Image", group.GetTransform(), {0.5f, 0.5f}, {10, 0}, {40, 40});
    UIDrawList list;
    UI::BuildDrawList(*runtime, list);
    ASSERT_EQ(list.quads.size(), 1u);
    // Left edge: screen centre 540, plus the group's 100, plus the image's 10, minus half its
    // width of 40, which makes 630.
    EXPECT_NEAR(list.quads[0].corners[0].x, 540.0f + 100.0f + 10.0f - 20.0f, 1e-3f);
    EXPECT_NEAR(image.GetRectTransform().WorldRect().width, 40.0f, 1e-3f);
}

TEST_F(CanvasTest, LayersComeInSortingOrderThenHierarchyOrder) {
    Canvas& a = MakeCanvas("A", 1);
    Canvas& b = MakeCanvas("B", 0);
    Canvas& c = MakeCanvas("C", 1);
    Canvas& top = MakeCanvas("Top", 999999);
    for (Canvas* canvas : {&a, &b, &c, &top})
        MakeImage("Image", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    // A canvas below another draws with it unless it sorts itself.
    Canvas& nested = MakeCanvas("Nested", -5);
    // While nested below A its own order of -5 is ignored, so its image joins A's layer.
    nested.GetTransform().SetParent(&a.GetTransform(), false);
    MakeImage("NestedImage", nested.GetTransform(), {0.5f, 0.5f}, {0, 0}, {10, 10});

    UIDrawList list;
    UI::BuildDrawList(*runtime, list);
    // Four layers for five canvases: B with order 0, then A and C, which share order 1 and keep
    // their hierarchy order, then Top. A's layer holds two quads, its own and the nested one.
    ASSERT_EQ(list.layers.size(), 4u);
    EXPECT_EQ(list.layers[0].canvasId, b.InstanceId());
    EXPECT_EQ(list.layers[1].canvasId, a.InstanceId());
    EXPECT_EQ(list.layers[1].quadCount, 2u);
    EXPECT_EQ(list.layers[2].canvasId, c.InstanceId());
    EXPECT_EQ(list.layers[3].canvasId, top.InstanceId());

    // Now the -5 counts: the nested canvas gets its own layer in front of the rest, which moves A
    // to index 2 and leaves it one quad.
    nested.SetOverrideSorting(true);
    UI::BuildDrawList(*runtime, list);
    ASSERT_EQ(list.layers.size(), 5u);
    EXPECT_EQ(list.layers[0].canvasId, nested.InstanceId());
    EXPECT_EQ(list.layers[2].quadCount, 1u);

    // An inactive object takes its canvas out of the list altogether, leaving four of the five
    // layers.
    c.Owner().SetActive(false);
    UI::BuildDrawList(*runtime, list);
    EXPECT_EQ(list.layers.size(), 4u);
}

// The pass keeps each canvas's hierarchy-order key between frames: every change below must still show.
TEST_F(CanvasTest, LayersFollowHierarchyAndEnableChangesBetweenPasses) {
    Canvas& a = MakeCanvas("A");
    Canvas& b = MakeCanvas("B");
    Canvas& host = MakeCanvas("Host", 5);
    Canvas& first = MakeCanvas("First", 5);
    Canvas& second = MakeCanvas("Second", 5);
    // Overriding the sorting gives both nested canvases layers of their own. They share order 5
    // with their host, so only their place in the hierarchy decides between the three.
    for (Canvas* nested : {&first, &second}) {
        nested->GetTransform().SetParent(&host.GetTransform(), false);
        nested->SetOverrideSorting(true);
    }
    for (Canvas* canvas : {&a, &b, &host, &first, &second})
        MakeImage("Image", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    UIDrawList list;
    // Rebuilds the draw list as a side effect, so the checks on list after each call see the same
    // pass as the returned ids.
    auto order = [&] {
        UI::BuildDrawList(*runtime, list);
        std::vector<std::uint64_t> ids;
        for (const UIDrawLayer& layer : list.layers) ids.push_back(layer.canvasId);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::uint64_t>{a.InstanceId(), b.InstanceId(), host.InstanceId(),
                                                   first.InstanceId(), second.InstanceId()}));

    b.GetTransform().SetAsFirstSibling();       // among the scene's roots
    second.GetTransform().SetAsFirstSibling();  // below a parent
    EXPECT_EQ(order(), (std::vector<std::uint64_t>{b.InstanceId(), a.InstanceId(), host.InstanceId(),
                                                   second.InstanceId(), first.InstanceId()}));

    // Below another canvas, B stops being a root and draws in A's layer; it is one again once A's canvas is off.
    b.GetTransform().SetParent(&a.GetTransform(), false);
    ASSERT_EQ(order().front(), a.InstanceId());
    EXPECT_EQ(list.layers.size(), 4u);
    EXPECT_EQ(list.layers[0].quadCount, 2u);
    // Switches off only the canvas component: A's object stays active, so its child B still draws,
    // while A's own image does not. That is why the layer now holds one quad.
    a.SetEnabled(false);
    EXPECT_EQ(order().front(), b.InstanceId());
    EXPECT_EQ(list.layers[0].quadCount, 1u);

    // A canvas switched on later is drawn, in its place.
    a.Owner().SetActive(false);
    Canvas& late = MakeCanvas("Late");
    // Switched off before any pass has seen it, so the first pass after it is switched on has to
    // place it from nothing.
    late.Owner().SetActive(false);
    MakeImage("Image", late.GetTransform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    EXPECT_EQ(order().size(), 3u);
    late.Owner().SetActive(true);
    // Late was made last but comes first, as its default order sorts before the 5 of the others.
    EXPECT_EQ(order(), (std::vector<std::uint64_t>{late.InstanceId(), host.InstanceId(), second.InstanceId(),
                                                   first.InstanceId()}));
}

TEST_F(CanvasTest, QuadsAreInScreenPixelsAndWorldCanvasesFollowTheirObject) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.Owner().AddComponent<CanvasScaler>().SetScaleFactor(2.0f);
    Image& image = MakeImage("Image", canvas.GetTransform(), {0, 0}, {60, 70}, {100, 50});  // centre 60,70 units
    UIDrawList list;
    UI::BuildDrawList(*runtime, list);
    EXPECT_EQ(list.screenWidth, 1080);
    ASSERT_EQ(list.quads.size(), 1u);
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. The reference points into
    // the list, so it must not be used after the next BuildDrawList.
    const UIQuad& quad = list.quads[0];
    EXPECT_EQ(list.layers[0].space, UISpace::Screen);
    EXPECT_NEAR(quad.corners[0].x, 20.0f, 1e-3f);  // (60 - 50) * 2
    EXPECT_NEAR(quad.corners[0].y, 90.0f, 1e-3f);  // (70 - 25) * 2
    // (60 + 50) * 2; the top edge below is (70 + 25) * 2.
    EXPECT_NEAR(quad.corners[2].x, 220.0f, 1e-3f);
    EXPECT_NEAR(quad.corners[2].y, 190.0f, 1e-3f);
    EXPECT_NEAR(quad.corners[1].y, 190.0f, 1e-3f);  // top-left
    EXPECT_EQ(quad.texture, nullptr);
    // The bitmap's first row is the top of the picture.
    EXPECT_FLOAT_EQ(quad.uvs[1].y, 0.0f);
    EXPECT_FLOAT_EQ(quad.uvs[0].y, 1.0f);
    image.SetEnabled(false);
    UI::BuildDrawList(*runtime, list);
    EXPECT_TRUE(list.quads.empty());

    Canvas& world = MakeCanvas("World", 0, false);
    world.SetRenderMode(RenderMode::WorldSpace);
    // On a world canvas this size is in world units, and no screen scale is applied to it.
    world.GetRectTransform().SetSizeDelta({2.0f, 1.0f});
    world.GetTransform().SetPosition({10.0f, 3.0f, 0.0f});
    Image& bar = MakeImage("Bar", world.GetTransform(), {0.5f, 0.5f}, {0, 0}, {2.0f, 1.0f});
    bar.GetRectTransform().Stretch();
    UI::BuildDrawList(*runtime, list);
    // The screen canvas still has its layer although its only image is disabled, so the world
    // canvas is at index 1.
    ASSERT_EQ(list.layers.size(), 2u);
    const UIDrawLayer& layer = list.layers[1];
    EXPECT_EQ(layer.space, UISpace::World);
    ASSERT_EQ(layer.quadCount, 1u);
    // Left edge 10 - 2 / 2 = 9 and top edge 3 + 1 / 2 = 3.5, both in world units.
    EXPECT_NEAR(list.quads[layer.firstQuad].corners[0].x, 9.0f, 1e-4f);
    EXPECT_NEAR(list.quads[layer.firstQuad].corners[2].y, 3.5f, 1e-4f);
    world.GetTransform().SetPosition({20.0f, 3.0f, 1.0f});
    UI::BuildDrawList(*runtime, list);
    // Read through the list again instead of through layer, because the pass has just refilled the
    // array that reference points into.
    EXPECT_NEAR(list.quads[list.layers[1].firstQuad].corners[0].x, 19.0f, 1e-4f);
    EXPECT_NEAR(list.quads[list.layers[1].firstQuad].corners[0].z, 1.0f, 1e-4f);
}

}  // namespace
