/*
 * Checks composite formatting in the style of .NET, from placeholders down to single number
 * formats. TryFormat hands errors to its caller, while Format logs them and returns the format as
 * typed. FloatText and DoubleText give the default number text, and ToText applies one format to
 * one value, with nullopt for a format that the type does not allow.
 */
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Text/StringFormat.h"

using namespace Engine;

namespace {

TEST(StringFormatTest, LabelFormatsTakeTheirArguments) {
    EXPECT_EQ(StringFormat::Format("{0}", 12), "12");
    EXPECT_EQ(StringFormat::Format("LVL {0}", 10), "LVL 10");
    EXPECT_EQ(StringFormat::Format("+{0} <sprite index=0>", 2), "+2 <sprite index=0>");
    EXPECT_EQ(StringFormat::Format("{1}/{0} {1}", 3, "x"), "x/3 x");
    // Doubled braces are literal ones, so this reads as an opening brace, {0} and a closing brace.
    EXPECT_EQ(StringFormat::Format("{{{0}}}", true), "{True}");
    // A positive width aligns right, a negative one left.
    EXPECT_EQ(StringFormat::Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    EXPECT_EQ(StringFormat::Format("{0:0.00} s", 1.005), "1.01 s");  // as written, not as its binary value
    EXPECT_EQ(StringFormat::Format("{0:0.00}", 2.5f), "2.50");
}

TEST(StringFormatTest, MalformedFormatsAreReportedAndShownAsTyped) {
    LogCapture log;
    Log::SetStandardErrorEnabled(false);
    // With one argument, {1} is out of range; {0:D} fails because D takes integers and the
    // argument is 1.5.
    const char* bad[] = {"{1}", "{0", "}", "{x}", "{0,}", "{0:D}"};
    for (const char* format : bad) {
        std::string error;
        EXPECT_FALSE(StringFormat::TryFormat(format, std::vector<FormatArg>{FormatArg(1.5)}, &error).has_value())
            << format;
        EXPECT_FALSE(error.empty()) << format;
    }
    EXPECT_EQ(StringFormat::Format("{1}", 5), "{1}");
    // The six TryFormat calls logged nothing, so the one error is from Format.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    Log::SetStandardErrorEnabled(true);
}

TEST(StringFormatTest, DefaultNumberTextIsShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // Small values switch to the exponent form somewhere between 0.0001 and 1e-5, with at least
    // two exponent digits.
    const Case cases[] = {
        {15.75f, "15.75"}, {9.0f, "9"},           {0.1f, "0.1"},       {-2.5f, "-2.5"},         {1e-5f, "1E-05"},
        {1e20f, "1E+20"},  {100000.0f, "100000"}, {0.0001f, "0.0001"}, {123456.7f, "123456.7"}, {0.0f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringFormat::FloatText(c.value), c.text) << c.value;
    EXPECT_EQ(StringFormat::DoubleText(0.1), "0.1");
    EXPECT_EQ(StringFormat::DoubleText(1e15), "1E+15");
    EXPECT_EQ(StringFormat::Format("{0}", 1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(StringFormat::Format("{0}", 1.0f / 3.0f), "0.33333334");
}

TEST(StringFormatTest, NumberFormats) {
    struct Case {
        FormatArg value;
        const char* format;
        const char* text;
    };
    // Ties round away from zero: 0.125 gives 0.13 and -1.25 gives -1.3. D pads the digits without
    // counting the sign, and -0.001 loses its sign once it rounds to zero. The percent sign
    // multiplies by 100, so 0.256 becomes 25.6 and then 26%. The two 64-bit limits would lose
    // digits if they went through a double.
    const Case cases[] = {
        {42, "D5", "00042"},
        {-42, "D3", "-042"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {3.14159, "F", "3.14"},
        {3.14159, "F3", "3.142"},
        {0.125, "F2", "0.13"},
        {-0.001, "F2", "0.00"},
        {1234567.891, "N", "1,234,567.89"},
        {1234, "N0", "1,234"},
        {0.1234, "P1", "12.3 %"},
        {1234.5678, "E2", "1.23E+003"},
        {0.000123, "e3", "1.230e-004"},
        {1234.5678, "G3", "1.23E+03"},
        {12.5, "G", "12.5"},
        {2.0 / 3.0, "0.00", "0.67"},
        {5, "0.00", "5.00"},
        {0.5, "#.##", ".5"},
        {1234567, "#,##0", "1,234,567"},
        {0.256, "0%", "26%"},
        {7, "00", "07"},
        {3.5, "0.0 'pts'", "3.5 pts"},
        {12.0, "#.#", "12"},
        {-1.25, "0.0", "-1.3"},
        {std::uint64_t{18446744073709551615ull}, "D", "18446744073709551615"},
        {std::int64_t{-9223372036854775807ll - 1}, "D", "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        const auto text = StringFormat::ToText(c.value, c.format);
        ASSERT_TRUE(text.has_value()) << c.format;
        EXPECT_EQ(*text, c.text) << c.format;
    }
    EXPECT_FALSE(StringFormat::ToText(1.5, "D").has_value());
    EXPECT_FALSE(StringFormat::ToText(1.5f, "X2").has_value());
}

}  // namespace
