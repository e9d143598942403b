/*
 * Checks how numbers are turned into text: short forms with a suffix per thousand, the order of
 * those suffixes and the grouping of digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "VantorTools/Core/Extensions/StringX.h"

namespace {

using VantorTools::Core::Extensions::StringX;

TEST(StringXTest, NumbersAsShown) {
    struct Case {
        float value;
        const char* shown;
    };
    // From 1000 up, two decimals are kept after a point and the rest is cut, or none are shown
    // when the value is whole: 2500 gives 2.50K, 1000 gives 1K. Below that the separator is a
    // comma, decimals are rounded to two and trailing zeros go.
    const Case cases[] = {{1234.5f, "1.23K"}, {1000.0f, "1K"},    {12345.0f, "12.34K"}, {1500000.0f, "1.50M"},
                          {999.0f, "999"},    {12.345f, "12,35"}, {0.5f, "0,5"},        {0.0f, "0"},
                          {1000000.0f, "1M"}, {2500.0f, "2.50K"}, {1e9f, "1B"},         {0.004f, "0"}};
    for (const Case& c : cases) EXPECT_EQ(StringX::ToStringFormated(c.value), c.shown) << c.value;
    EXPECT_EQ(StringX::ToStringFormated(7), "7");
    EXPECT_EQ(StringX::ToStringFormated(0), "0");
    EXPECT_EQ(StringX::ToStringFormated(123456789), "123.45M");
    EXPECT_EQ(StringX::ToStringFormated(1.5), "1,5");
}

TEST(StringXTest, SuffixesBeyondQuadrillionsStackQ) {
    // The index is a power of a thousand: n % 5 picks the letter and n / 5 the number of Qs after
    // it, so 11 gives K and two Qs.
    const char* expected[] = {"", "K", "M", "B", "T", "Q", "KQ", "MQ", "BQ", "TQ", "QQ", "KQQ"};
    for (int n = 0; n < 12; ++n) EXPECT_EQ(StringX::GetSuffix(n), expected[n]) << n;
}

TEST(StringXTest, SeparateThousands) {
    EXPECT_EQ(StringX::SeparateThousands(1234567, ","), "1,234,567");
    // Groups count from the right, and neither a full first group nor a minus sign gets a
    // separator in front.
    EXPECT_EQ(StringX::SeparateThousands(123456, ","), "123,456");
    EXPECT_EQ(StringX::SeparateThousands(123456, "."), "123.456");
    EXPECT_EQ(StringX::SeparateThousands(12, " "), "12");
    EXPECT_EQ(StringX::SeparateThousands(-123, ","), "-123");
    EXPECT_EQ(StringX::SeparateThousands(-1234, ","), "-1,234");
}

}  // namespace
