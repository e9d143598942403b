/*
 * Builds the draw list for images, raw images and labels and checks the quads that come out: their
 * corners, texture coordinates, colours and textures. The tests change a graphic's settings, call
 * Draw to rebuild the shared list, and compare it with numbers worked out by hand. In each quad
 * corner 0 is the bottom-left and corner 2 the top-right for upright rectangles, and v grows
 * downward, so the bottom of a picture has v 1. Tests that need fonts skip themselves when the
 * faces are missing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "engine/Text/Bitmap.h"
#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/Label.h"
#include "engine/UI/RawImage.h"

using namespace Engine;

namespace {

// An image 200 x 100 with its bottom-left corner at pixel (100, 200).
class ImageTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        // The position is that of the pivot in the middle of the image: 200 - 100 gives the left
        // edge at 100, and 250 - 50 the bottom at 200.
        image = &MakeImage("Image", canvas.GetTransform(), {0, 0}, {200, 250}, {200, 100});
    }
    // Rebuilds the one list the fixture owns and returns a reference into it. A quad kept from an
    // earlier call must not be read after the next one, which TotalArea also makes.
    const std::vector<UIQuad>& Draw() {
        UI::BuildDrawList(*runtime, list);
        return list.quads;
    }
    // Taking absolute values makes the winding irrelevant, and a quad with two equal corners,
    // which is really a triangle, counts correctly because its other half has no area.
    static float Area(const UIQuad& q) {
        // Two triangles (0, 1, 2) and (0, 2, 3).
        auto triangle = [](Vector3 a, Vector3 b, Vector3 c) {
            return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        };
        return triangle(q.corners[0], q.corners[1], q.corners[2]) + triangle(q.corners[0], q.corners[2], q.corners[3]);
    }
    // Overlapping quads would be counted twice, so a total equal to the rectangle's area speaks
    // for pieces that neither overlap nor leave gaps.
    float TotalArea() {
        float area = 0.0f;
        for (const UIQuad& q : Draw()) area += Area(q);
        return area;
    }

    Image* image = nullptr;
    UIDrawList list;
};

TEST_F(ImageTest, LinearFillsCutTheQuadAndItsTexture) {
    image->SetType(ImageType::Filled);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect pixels;  // expected quad
        float uMin, uMax, vTop, vBottom;
    };
    // In the third case 0.4 of the height of 100 leaves 40 pixels at the bottom. As v runs
    // downward, they show the picture from v 0.6 to 1.0, so it is cut and not squeezed.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 200, 50, 100}, 0.0f, 0.25f, 0.0f, 1.0f},
        {FillMethod::Horizontal, 1, 0.25f, {250, 200, 50, 100}, 0.75f, 1.0f, 0.0f, 1.0f},
        {FillMethod::Vertical, 0, 0.4f, {100, 200, 200, 40}, 0.0f, 1.0f, 0.6f, 1.0f},
        {FillMethod::Vertical, 1, 0.4f, {100, 260, 200, 40}, 0.0f, 1.0f, 0.0f, 0.4f},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const auto& quads = Draw();
        ASSERT_EQ(quads.size(), 1u);
        const UIQuad& q = quads[0];
        EXPECT_NEAR(q.corners[0].x, c.pixels.xMin(), 1e-3f);
        EXPECT_NEAR(q.corners[0].y, c.pixels.yMin(), 1e-3f);
        EXPECT_NEAR(q.corners[2].x, c.pixels.xMax(), 1e-3f);
        EXPECT_NEAR(q.corners[2].y, c.pixels.yMax(), 1e-3f);
        EXPECT_NEAR(q.uvs[0].x, c.uMin, 1e-5f);
        EXPECT_NEAR(q.uvs[2].x, c.uMax, 1e-5f);
        EXPECT_NEAR(q.uvs[2].y, c.vTop, 1e-5f);
        EXPECT_NEAR(q.uvs[0].y, c.vBottom, 1e-5f);
    }
    // An empty fill gives no quad at all, not one of zero size.
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().empty());
    // Amounts above 1 are clamped when set, so the getter returns 1 and the whole rectangle is
    // drawn.
    image->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_NEAR(TotalArea(), 200.0f * 100.0f, 1e-2f);
}

TEST_F(ImageTest, RadialFillsSweepFromTheirOrigin) {
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    const float full = 200.0f * 100.0f;
    // Each eighth of a turn ends at a corner or an edge's middle: an eighth of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.875f}) {
        // An eighth is the triangle between the centre, an edge's middle and a corner: half of 100
        // x 50 is 2500, which is 0.125 of 20000.
        image->SetFillAmount(amount);
        EXPECT_NEAR(TotalArea(), full * amount, 0.5f) << amount;
    }
    // A quarter turn clockwise from the bottom covers the lower-left quarter.
    image->SetFillOrigin(0);
    // The rectangle's centre is (200, 250), so no corner of the lower-left quarter may lie beyond
    // it on either axis.
    image->SetFillAmount(0.25f);
    for (const UIQuad& q : Draw()) {
        for (const Vector3& corner : q.corners) {
            EXPECT_LE(corner.x, 200.0f + 1e-3f);
            EXPECT_LE(corner.y, 250.0f + 1e-3f);
        }
    }
    // Counter-clockwise from the top: the upper-left quarter.
    image->SetFillOrigin(2);
    image->SetFillClockwise(false);
    for (const UIQuad& q : Draw()) {
        for (const Vector3& corner : q.corners) {
            EXPECT_LE(corner.x, 200.0f + 1e-3f);
            EXPECT_GE(corner.y, 250.0f - 1e-3f);
        }
    }
    // The texture follows the geometry: the centre samples the middle of the picture.
    const UIQuad& first = Draw().front();
    EXPECT_NEAR(first.corners[0].x, 200.0f, 1e-3f);
    EXPECT_NEAR(first.uvs[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(first.uvs[0].y, 0.5f, 1e-5f);
}

TEST_F(ImageTest, SlicedKeepsTheBorderAndPreserveAspectFits) {
    Bitmap picture(40, 20);
    Sprite sprite(picture);
    sprite.SetBorder({10, 5, 10, 5});
    image->SetSprite(&sprite);
    image->SetType(ImageType::Sliced);
    const auto& quads = Draw();
    // The borders cut the picture into three columns and three rows, which makes nine quads, the
    // bottom-left one first.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].texture, &picture);
    // The bottom-left slice: 10 x 5 pixels, the bitmap's lower-left 10 x 5 texels.
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(quads[0].corners[2].y - quads[0].corners[0].y, 5.0f, 1e-3f);
    // The slice's right edge is 10 of 40 texels across, u 0.25. Its top is 5 of 20 texels above
    // the bottom, so v is 1 - 0.25 = 0.75.
    EXPECT_NEAR(quads[0].uvs[2].x, 0.25f, 1e-5f);
    EXPECT_NEAR(quads[0].uvs[2].y, 0.75f, 1e-5f);
    EXPECT_NEAR(TotalArea(), 200.0f * 100.0f, 1e-2f);
    image->SetFillCenter(false);
    EXPECT_EQ(Draw().size(), 8u);

    // A square picture in a wide rectangle keeps its shape, centred on the pivot.
    Bitmap square(32, 32);
    Sprite squareSprite(square);
    image->SetSprite(&squareSprite);
    image->SetType(ImageType::Simple);
    image->SetPreserveAspect(true);
    // The height of 100 is the tighter side, so the square is 100 wide and starts at 200 - 50 =
    // 150.
    const UIQuad& q = Draw().front();
    EXPECT_NEAR(q.corners[2].x - q.corners[0].x, 100.0f, 1e-3f);
    EXPECT_NEAR(q.corners[0].x, 150.0f, 1e-3f);
    // The sprites are locals of this test while the image belongs to the fixture's scene, so the
    // image lets go of the pointer before they are destroyed.
    image->SetSprite(nullptr);
}

TEST_F(ImageTest, ALabelDrawsItsGlyphsFromTheAtlasInItsColour) {
    if (!Font::Regular()) GTEST_SKIP() << "DejaVu fonts are not installed";
    // Sorting order 1 puts this canvas over the fixture's own, so its layer is the last in the
    // list.
    Canvas& canvas = MakeCanvas("Labels", 1);
    RectTransform& rect = MakeRect("Level", canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {600, 100});
    Label& label = rect.Owner().AddComponent<Label>();
    label.SetText("<size=60>LEVEL</size> 12<color=#00ff00>!</color>");
    label.SetColor(Color(1, 1, 1, 0.5f));
    label.SetAlignment(TextAnchor::MiddleCenter);
    UI::BuildDrawList(*runtime, list);
    const UIDrawLayer& layer = list.layers.back();
    // Five letters, two digits and the exclamation mark make eight quads; the space and the tags
    // draw nothing.
    ASSERT_EQ(layer.quadCount, 8u);
    const UIQuad& first = list.quads[layer.firstQuad];
    EXPECT_EQ(first.texture, &GlyphAtlas::Shared().Texture());
    EXPECT_EQ(first.color, Color(1, 1, 1, 0.5f));
    const UIQuad& bang = list.quads[layer.firstQuad + 7];
    // The tag replaces the label's colour but keeps its alpha of 0.5, so fading a label also fades
    // its tagged parts.
    EXPECT_EQ(bang.color, Color(0, 1, 0, 0.5f));
    // Centred: the text's ink is about as far from the rectangle's left edge as from its right one.
    const float left = first.corners[0].x - (540.0f - 300.0f);
    const float right = (540.0f + 300.0f) - bang.corners[2].x;
    EXPECT_NEAR(left, right, 12.0f);
    EXPECT_EQ(label.PlainText(), "LEVEL 12!");
}

TEST_F(ImageTest, ARawImageShowsItsBitmapThroughItsTextureRectangle) {
    RawImage& raw =
        MakeRect("Raw", image->GetTransform(), {0.5f, 0.5f}, {0, 0}, {50, 50}).Owner().AddComponent<RawImage>();
    // Only the component is switched off. The raw image is a child of this object, so deactivating
    // the object would hide it too.
    image->SetEnabled(false);
    EXPECT_TRUE(Draw().empty());  // no picture yet
    Bitmap picture(16, 16);
    raw.SetTexture(&picture);
    // The rectangle's y counts from the picture's bottom: 0.25 to 0.75 upward becomes v 0.75 at
    // the bottom corner and 0.25 at the top.
    raw.SetUVRect({0.5f, 0.25f, 0.5f, 0.5f});
    ASSERT_EQ(Draw().size(), 1u);
    const UIQuad& q = list.quads[0];
    EXPECT_EQ(q.texture, &picture);
    EXPECT_FLOAT_EQ(q.uvs[0].x, 0.5f);  // bottom-left
    EXPECT_FLOAT_EQ(q.uvs[0].y, 0.75f);
    EXPECT_FLOAT_EQ(q.uvs[2].x, 1.0f);  // top-right
    EXPECT_FLOAT_EQ(q.uvs[2].y, 0.25f);
}

TEST_F(ImageTest, LabelsTakeTheFacesOfTheirFontAsset) {
    if (!Font::Regular() || !Font::Bold()) GTEST_SKIP() << "DejaVu fonts are not installed";
    RectTransform& rect = MakeRect("Text", image->GetTransform(), {0.5f, 0.5f}, {0, 0}, {800, 100});
    Label& label = rect.Owner().AddComponent<Label>();
    label.SetText("LEVEL");
    const float regular = label.PreferredWidth();
    FontAsset heavy;
    // The bold file is also given as the regular face, so a label that is not set to bold still
    // comes out wider.
    heavy.SetFiles("DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf");
    label.SetFont(&heavy);
    EXPECT_GT(label.PreferredWidth(), regular * 1.05f);
    // The wider text now has to come from the default font's bold face, since the asset is taken
    // away on the next line.
    label.SetBold(true);
    label.SetFont(nullptr);
    EXPECT_GT(label.PreferredWidth(), regular * 1.05f);

    FontAsset missing;
    missing.SetFiles("NoSuchFont.ttf", "");
    EXPECT_EQ(missing.Regular(), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));
    label.SetBold(false);
    label.SetFont(&missing);
    EXPECT_FLOAT_EQ(label.PreferredWidth(), regular);  // the default face stands in
}

}  // namespace
