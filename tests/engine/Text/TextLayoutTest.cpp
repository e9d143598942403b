/*
 * Checks how marked-up text is turned into lines, glyphs and textured quads. The tests build a
 * TextLayoutResult from markup and settings, then read its lines, glyphs, extents and fits flag.
 * Expected numbers are mostly measured with the same layout code or taken from the regular font's
 * metrics, so they hold without fixed pixel tables. The last two tests follow the result further,
 * into quads and into a glyph atlas that has to grow.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Core/Runtime.h"
#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"
#include "engine/Text/SpriteSet.h"
#include "engine/Text/TextLayout.h"

using namespace Engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running. The runtime member is already
    // constructed by then, so the faces can be asked for here.
    void SetUp() override {
        if (!Font::Regular() || !Font::Bold()) GTEST_SKIP() << "DejaVu fonts are not installed";
    }

    Runtime runtime;  // holds the faces and the atlas

    // Lays the markup out as unwrapped text and returns the widest extent. Tests use it as their
    // ruler, so its default size of 36 has to match the default of TextLayoutSettings wherever a
    // test leaves fontSize alone.
    static float Width(std::string_view markup, float size = 36.0f) {
        TextLayoutSettings settings;
        settings.fontSize = size;
        settings.wordWrap = false;
        return TextLayout::Build(markup, settings).extents.x;
    }
};

TEST_F(TextLayoutTest, WidthsFollowTheFontSizeAndFace) {
    const float width = Width("LEVEL 12");
    EXPECT_GT(width, 100.0f);  // eight characters of about half an em at 36
    EXPECT_LT(width, 8 * 36.0f);
    // Widths scale linearly with the size. Rounding advances to whole pixels would break this
    // tolerance.
    EXPECT_NEAR(Width("LEVEL 12", 72.0f), 2.0f * width, 1e-3f);
    EXPECT_GT(Width("<b>LEVEL 12</b>"), width * 1.05f);
    // Trailing spaces do not widen a line; leading ones do.
    EXPECT_FLOAT_EQ(Width("LEVEL 12   "), width);
    EXPECT_GT(Width("  LEVEL 12"), width);
    // The markup itself takes no room.
    EXPECT_FLOAT_EQ(Width("<color=#ff0000>LEVEL</color> 12"), width);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheRectangle) {
    TextLayoutSettings settings;
    settings.fontSize = 36.0f;
    const float twoWords = Width("tap to");
    // Either pair of words fits with 5 units to spare, but a third word does not, so the only
    // break that works is after "to".
    settings.size = {std::max(twoWords, Width("play now")) + 5.0f, 500.0f};
    const TextLayoutResult result = TextLayout::Build("tap to play now", settings);
    ASSERT_EQ(result.lines.size(), 2u);
    // The space at the break belongs to neither width: the first line measures as "tap to" and the
    // second as "play now".
    EXPECT_NEAR(result.lines[0].width, twoWords, 1e-3f);
    EXPECT_NEAR(result.lines[1].width, Width("play now"), 1e-3f);
    EXPECT_TRUE(result.fits);
    for (const TextLine& line : result.lines) EXPECT_LE(line.width, settings.size.x);
    // Glyphs of the second line sit one line lower.
    const TextGlyph& p = result.glyphs[static_cast<std::size_t>(result.lines[1].firstGlyph)];
    EXPECT_EQ(p.codepoint, U'p');
    // The y axis points up, so a lower line has the smaller baseline and the difference comes out
    // positive.
    EXPECT_NEAR(result.lines[0].baseline - result.lines[1].baseline, result.lines[0].height, 1e-3f);
    EXPECT_NEAR(p.pen.x, 0.0f, 1e-4f);

    settings.wordWrap = false;
    EXPECT_EQ(TextLayout::Build("tap to play now", settings).lines.size(), 1u);
    EXPECT_FALSE(TextLayout::Build("tap to play now", settings).fits);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksInsideAndDoesNotFit) {
    TextLayoutSettings settings;
    // There is room for about three letters and no space to break at, so eight letters need at
    // least three lines, for example abc, def, gh.
    settings.size = {Width("abc") + 1.0f, 1000.0f};
    const TextLayoutResult result = TextLayout::Build("abcdefgh", settings);
    EXPECT_GE(result.lines.size(), 3u);
    // The height of 1000 is ample and no line is too wide; breaking inside a word is by itself
    // enough to clear fits. Auto sizing can then tell a split word from a proper fit.
    EXPECT_FALSE(result.fits);
    for (const TextLine& line : result.lines) EXPECT_LE(line.width, settings.size.x);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    const float width = Width("12");
    struct Case {
        TextAnchor anchor;
        float left;  // of the line
        float top;   // of the text block, measured down from the rectangle's top
    };
    TextLayoutSettings settings;
    settings.size = {300.0f, 200.0f};
    // The block height is measured once under the default alignment and reused for each anchor,
    // which relies on alignment moving the text without resizing it.
    const float height = TextLayout::Build("12", settings).extents.y;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},
        {TextAnchor::MiddleCenter, (300.0f - width) / 2, (200.0f - height) / 2},
        {TextAnchor::LowerRight, 300.0f - width, 200.0f - height},
        {TextAnchor::UpperRight, 300.0f - width, 0.0f},
        {TextAnchor::LowerLeft, 0.0f, 200.0f - height},
    };
    for (const Case& c : cases) {
        settings.alignment = c.anchor;
        const TextLayoutResult result = TextLayout::Build("12", settings);
        ASSERT_EQ(result.lines.size(), 1u);
        EXPECT_NEAR(result.lines[0].left, c.left, 1e-3f) << static_cast<int>(c.anchor);
        const float ascent = Font::Regular()->Ascent() * 36.0f;
        // Baselines count down from the rectangle's top as negative numbers. Negating one and
        // taking off the ascent gives the top of the text: an upper anchor has its baseline at
        // -ascent, which yields 0.
        EXPECT_NEAR(-result.lines[0].baseline - ascent, c.top, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, LinesTakeTheHeightOfTheirLargestRun) {
    TextLayoutSettings settings;
    // The first line mixes a run of 60 with one of 36, and the double newline leaves an empty
    // third line that has no run to take its height from.
    const TextLayoutResult result = TextLayout::Build("<size=60>LEVEL</size> 12\nnext\n\nlast", settings);
    ASSERT_EQ(result.lines.size(), 4u);
    // Font metrics are per em, so they are multiplied by the font size to get layout units.
    const float perEm = Font::Regular()->LineHeight();
    EXPECT_NEAR(result.lines[0].height, 60.0f * perEm, 1e-3f);
    EXPECT_NEAR(result.lines[1].height, 36.0f * perEm, 1e-3f);
    EXPECT_NEAR(result.lines[2].height, 36.0f * perEm, 1e-3f);  // empty, still a line
    EXPECT_EQ(result.lines[2].glyphCount, 0);
    // One line at 60 and three at 36, the empty one included, make 168 times the height per em.
    EXPECT_NEAR(result.extents.y, (60.0f + 3 * 36.0f) * perEm, 1e-2f);
    EXPECT_FLOAT_EQ(result.glyphs[0].size, 60.0f);
    // A space advances the pen but yields no glyph. LEVEL takes indices 0 to 4, so the digit after
    // the space is at 5.
    EXPECT_FLOAT_EQ(result.glyphs[5].size, 36.0f);  // the '1'
    settings.lineSpacing = 1.5f;
    // The spacing factor applies to both lines, the last one too: 2 * 1.5 * 36 gives 108 times the
    // height per em.
    EXPECT_NEAR(TextLayout::Build("a\nb", settings).extents.y, 2 * 1.5f * 36.0f * perEm, 1e-2f);
}

TEST_F(TextLayoutTest, RunsKeepTheirColours) {
    TextLayoutSettings settings;
    settings.color = Color(1, 1, 1, 0.5f);
    const TextLayoutResult result = TextLayout::Build("a<color=#ff0000>b</color>c", settings);
    ASSERT_EQ(result.glyphs.size(), 3u);
    EXPECT_EQ(result.glyphs[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(result.glyphs[1].color, Color(1, 0, 0, 0.5f));  // the label's alpha still applies
    EXPECT_EQ(result.glyphs[2].color, Color(1, 1, 1, 0.5f));
}

TEST_F(TextLayoutTest, AutoSizeFindsTheLargestSizeThatFits) {
    TextLayoutSettings settings;
    settings.autoSize = true;
    settings.minSize = 10.0f;
    settings.maxSize = 100.0f;
    settings.size = {400.0f, 80.0f};
    const TextLayoutResult result = TextLayout::Build("Tap to fill the gauge", settings);
    EXPECT_TRUE(result.fits);
    // A result strictly between the limits shows that the size was searched for and not just
    // clamped to minSize or maxSize.
    EXPECT_GT(result.fontSize, 10.0f);
    EXPECT_LT(result.fontSize, 100.0f);
    TextLayoutSettings larger = settings;
    // One unit more must already overflow, so the size found lies less than one unit below the
    // largest that fits.
    larger.fontSize = result.fontSize + 1.0f;
    larger.autoSize = false;
    EXPECT_FALSE(TextLayout::Build("Tap to fill the gauge", larger).fits);
    settings.size = {4000.0f, 4000.0f};
    // With room to spare the search stops at maxSize.
    EXPECT_FLOAT_EQ(TextLayout::Build("Tap", settings).fontSize, 100.0f);
}

TEST_F(TextLayoutTest, SpritesStandInlineAtTheLineSize) {
    Bitmap picture(64, 32);
    SpriteSet sprites;
    // The entry points at the bitmap, so the bitmap is declared first and outlives the set.
    sprites.Add({"sword", &picture, {0, 0, 1, 1}, {64, 32}});
    TextLayoutSettings settings;
    settings.sprites = &sprites;
    const TextLayoutResult result = TextLayout::Build("+3 <sprite index=0>", settings);
    ASSERT_EQ(result.glyphs.size(), 3u);
    const TextGlyph& sword = result.glyphs[2];
    ASSERT_EQ(sword.sprite, sprites.At(0));
    // The sprite is scaled to the font size in height and keeps its 64 by 32 shape, so it becomes
    // 72 wide and 36 high.
    EXPECT_NEAR(sword.box.height, 36.0f, 1e-3f);
    EXPECT_NEAR(sword.box.width, 72.0f, 1e-3f);
    // Width ignores trailing spaces, so the advance of the space before the sprite is added by
    // hand.
    const float before = Width("+3") + Font::Regular()->Glyph(U' ').advance * 36.0f;
    EXPECT_NEAR(sword.box.x, before, 1e-3f);
    EXPECT_NEAR(result.extents.x, before + 72.0f, 1e-3f);
    // By name; an unknown sprite takes no room.
    EXPECT_EQ(TextLayout::Build("<sprite name=sword>", settings).glyphs.size(), 1u);
    // The set holds one sprite, so index 4 is out of range and is dropped just like the unknown
    // name.
    EXPECT_TRUE(TextLayout::Build("<sprite name=shield><sprite index=4>", settings).glyphs.empty());
}

TEST_F(TextLayoutTest, QuadsCoverTheInkAtAnyScale) {
    TextLayoutSettings settings;
    settings.fontSize = 40.0f;
    const TextLayoutResult result = TextLayout::Build("Hg,W", settings);
    for (float pixelsPerUnit : {1.0f, 0.37f, 2.5f}) {
        std::vector<TextQuad> quads;
        TextLayout::BuildQuads(result, pixelsPerUnit, quads);
        ASSERT_EQ(quads.size(), result.glyphs.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const Rect& ink = result.glyphs[i].box;
            const Rect& quad = quads[i].rect;
            // One and a half pixels expressed in layout units: about 4.05 at a scale of 0.37, but
            // only 0.6 at 2.5.
            const float slack = 1.5f / pixelsPerUnit;  // rasterisation rounds to whole pixels
            EXPECT_NEAR(quad.xMin(), ink.xMin(), slack);
            EXPECT_NEAR(quad.yMin(), ink.yMin(), slack);
            EXPECT_NEAR(quad.xMax(), ink.xMax(), slack);
            EXPECT_NEAR(quad.yMax(), ink.yMax(), slack);
            EXPECT_EQ(quads[i].texture, &GlyphAtlas::Shared().Texture());
            EXPECT_GE(quads[i].uv.xMin(), 0.0f);
            EXPECT_LE(quads[i].uv.yMax(), 1.0f);
        }
    }
}

TEST_F(TextLayoutTest, TheAtlasHoldsCoverageAndKeepsGlyphsAsItGrows) {
    // A separate atlas starts at its initial height whatever other tests have put into the shared
    // one.
    GlyphAtlas atlas;
    const AtlasGlyph* h = atlas.Get(*Font::Regular(), U'H', 64);
    ASSERT_NE(h, nullptr);
    // Copied by value, because growing the texture later changes the coordinates of glyphs already
    // stored.
    const Rect before = h->uv;
    const Bitmap& texture = atlas.Texture();
    // The middle of the H's left stem is ink.
    const int x = static_cast<int>((before.x + before.width * 0.1f) * static_cast<float>(texture.Width()));
    const int y = static_cast<int>((before.y + before.height * 0.5f) * static_cast<float>(texture.Height()));
    // Coverage is in the top byte of the pixel; above 128 means more than half covered.
    EXPECT_GT(texture.PixelAt(x, y) >> 24, 128u);
    const int initialHeight = texture.Height();
    // 58 code points at four sizes ask for 232 large glyphs, enough to force the texture to grow.
    for (char32_t c = U'A'; c <= U'z'; ++c) {
        for (int size = 80; size <= 140; size += 20) atlas.Get(*Font::Regular(), c, size);
    }
    ASSERT_GT(texture.Height(), initialHeight);
    // The H is where its (rescaled) coordinates say.
    const Rect after = atlas.Get(*Font::Regular(), U'H', 64)->uv;
    // Growth must leave the glyph on its pixel row. If the height doubles, the normalised y has to
    // halve. The check below reuses the old x, so the column must not move either.
    EXPECT_NEAR(after.y * static_cast<float>(texture.Height()), before.y * static_cast<float>(initialHeight), 1e-2f);
    const int y2 = static_cast<int>((after.y + after.height * 0.5f) * static_cast<float>(texture.Height()));
    EXPECT_GT(texture.PixelAt(x, y2) >> 24, 128u);
}

}  // namespace
