/*
 * Checks how label markup is split into runs. Parse starts a new run when the style changes or a
 * sprite appears, and each run carries its own size, colour, bold flag and sprite data. Sizes are
 * stored unresolved and turned into a number by Resolve, which takes the label's own size.
 * PlainText gives the text without the tags it understands, and ParseColor handles colour values
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/Text/RichText.h"

using namespace Engine;

namespace {

TEST(RichTextTest, LootLabelIsANumberThenASprite) {
    const auto runs = RichText::Parse("+3 <sprite index=0>");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "+3 ");
    EXPECT_FALSE(runs[0].isSprite);
    EXPECT_TRUE(runs[1].isSprite);
    EXPECT_EQ(runs[1].spriteIndex, 0);
    EXPECT_TRUE(runs[1].text.empty());
}

TEST(RichTextTest, SizeTagSetsAnAbsoluteSizeUntilItCloses) {
    const auto runs = RichText::Parse("<size=60>LEVEL</size> 12");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "LEVEL");
    EXPECT_FLOAT_EQ(runs[0].size.Resolve(36.0f), 60.0f);
    EXPECT_EQ(runs[1].text, " 12");
    // After the closing tag the size is the one passed in, so the run stores no fixed 36.
    EXPECT_FLOAT_EQ(runs[1].size.Resolve(36.0f), 36.0f);
}

TEST(RichTextTest, ColoursNestAndCloseInnermostFirst) {
    const auto runs = RichText::Parse("a<color=#ff0000>b<color=#00ff0080>c</color>d</color>e");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    ASSERT_TRUE(runs[2].color.has_value());
    EXPECT_FLOAT_EQ(runs[2].color->g, 1.0f);
    // The last two digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(runs[2].color->a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FALSE(runs[4].color.has_value());
}

TEST(RichTextTest, RelativeSizesComposeWithTheEnclosingOne) {
    struct Case {
        const char* markup;
        float expected;  // with a label size of 40
    };
    // Nested sizes apply from the outside in: with 40, +10 gives 50 and 200% of that is 100, not
    // 40 * 2 + 10 = 90. A tag left open holds to the end of the text.
    const Case cases[] = {
        {"<size=50%>x", 20.0f},  {"<size=60><size=50%>x", 30.0f},    {"<size=+10>x", 50.0f},
        {"<size=-10>x", 30.0f},  {"<size=15.75>x", 15.75f},          {"<size=\"24\">x", 24.0f},
        {"<size=20px>x", 20.0f}, {"<size=+10><size=200%>x", 100.0f},
    };
    for (const Case& c : cases) {
        const auto runs = RichText::Parse(c.markup);
        ASSERT_EQ(runs.size(), 1u) << c.markup;
        EXPECT_FLOAT_EQ(runs[0].size.Resolve(40.0f), c.expected) << c.markup;
    }
}

TEST(RichTextTest, MarkupThatIsNotOursStaysAsTyped) {
    // A tag with an unknown name, a bad value or no closing bracket is ordinary text, so PlainText
    // must return the input unchanged.
    const char* kept[] = {"<i>x</i>", "a < b",   "<size=big>x", "<color=#12>x", "<sprite index=-1>",
                          "<sprite>", "1 <2> 3", "<>",          "x <size=10"};
    for (const char* markup : kept) EXPECT_EQ(RichText::PlainText(markup), markup) << markup;
    // A stray < does not stop the real tags after it from working.
    EXPECT_EQ(RichText::PlainText("a < b <b>c</b>"), "a < b c");
}

TEST(RichTextTest, BoldCountsNestingAndStrayClosingTagsAreDropped) {
    // Bold depth runs 1 at a, 2 at b, 1 at c and 0 at d; the closing tags after that find nothing
    // open and vanish. Neighbouring text with the same style is joined, so only two runs remain.
    const auto runs = RichText::Parse("<b>a<b>b</b>c</b>d</b></size></color>e");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "abc");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "de");
    EXPECT_FALSE(runs[1].bold);
}

TEST(RichTextTest, InspectorTitlesMixSizesBoldAndColours) {
    // A size closed while a colour is still open leaves the colour on.
    const auto runs = RichText::Parse("<size=21>Jump</size>\n<size=12><color=#808080>step</size> more");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Jump");
    EXPECT_EQ(runs[1].text, "\n");
    EXPECT_EQ(runs[2].text, "step");
    EXPECT_FLOAT_EQ(runs[2].size.Resolve(30.0f), 12.0f);
    EXPECT_EQ(runs[3].text, " more");
    ASSERT_TRUE(runs[3].color.has_value());
    EXPECT_NEAR(runs[3].color->r, 128.0f / 255.0f, 1e-6);
}

TEST(RichTextTest, SpriteTagsByIndexOrName) {
    auto runs = RichText::Parse("<sprite name=warning> [9:5:3] x<sprite=2><sprite name=\"log\" tint=1>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].spriteName, "warning");
    // -1 marks a sprite chosen by name.
    EXPECT_EQ(runs[0].spriteIndex, -1);
    EXPECT_EQ(runs[1].text, " [9:5:3] x");
    EXPECT_EQ(runs[2].spriteIndex, 2);
    EXPECT_EQ(runs[3].spriteName, "log");
    EXPECT_TRUE(runs[3].spriteTint);
    EXPECT_FALSE(runs[2].spriteTint);
    EXPECT_EQ(RichText::PlainText("-2 <sprite index=0>"), "-2 ");
}

TEST(RichTextTest, ColourForms) {
    EXPECT_EQ(RichText::ParseColor("#f00"), Color(1, 0, 0, 1));
    // Short forms double each digit, so the alpha 8 becomes 0x88, 136 of 255.
    EXPECT_EQ(RichText::ParseColor("#0f08")->a, 0x88 / 255.0f);
    EXPECT_EQ(RichText::ParseColor("Red"), Color::Red());
    EXPECT_FALSE(RichText::ParseColor("#ggg").has_value());
    EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
    EXPECT_FALSE(RichText::ParseColor("reddish").has_value());
}

}  // namespace
