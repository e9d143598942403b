/*
 * Checks that values written as JSON text come back unchanged when nlohmann::json parses them.
 * Floats go through FloatToken and ReadBack and are compared by bits; strings are escaped, parsed
 * and compared; UTF-8 text is validated and repaired. The random test covers both ways of writing
 * a float, as direct text and as a double that prints short.
 */
#include "engine/Services/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace Engine {
namespace {

// What a reader of our files does with a number: parse it as JSON (to a double) and narrow it.
float ReadBack(const std::string& token) {
    const nlohmann::json parsed = nlohmann::json::parse(token);
    // JSON has no infinity or NaN, so these are written as strings and need their own parser.
    if (parsed.is_string()) {
        float value = 0.0f;
        EXPECT_TRUE(JsonText::ParseNonFiniteFloat(parsed.get<std::string>(), value)) << token;
        return value;
    }
    float value = 0.0f;
    EXPECT_TRUE(JsonText::NarrowToFloat(parsed.get<double>(), value)) << token;
    return value;
}

std::string FloatToken(float value) {
    std::string out;
    JsonText::AppendFloat(out, value);
    return out;
}

TEST(JsonTextTest, FloatsReadBackBitForBitAndStayShort) {
    struct Case {
        float value;
        const char* text;
    };
    // The ".0" keeps whole values floating-point: a bare -0 would parse as an integer and lose its
    // sign. 1/3 takes eight digits, the fewest that still lead back to the same float.
    const Case cases[] = {
        {0.1f, "0.1"},
        {12.5f, "12.5"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "\"inf\""},
        {-std::numeric_limits<float>::infinity(), "\"-inf\""},
    };
    for (const Case& c : cases) {
        const std::string token = FloatToken(c.value);
        EXPECT_EQ(token, c.text);
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack(token)), std::bit_cast<std::uint32_t>(c.value)) << token;
    }
    EXPECT_TRUE(std::isnan(ReadBack(FloatToken(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(JsonTextTest, EveryKindOfFloatSurvivesTheTextAndTheShortDouble) {
    // The fixed seed repeats the same values on each run. Random bit patterns, unlike random
    // numbers from a range, also reach subnormals and extreme exponents.
    std::mt19937 random(12345);
    for (int i = 0; i < 50000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        const auto bits = std::bit_cast<std::uint32_t>(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack(FloatToken(value))), bits) << FloatToken(value);
        // Widening 0.1f directly would print as 0.10000000149011612; the short double is the one
        // that prints as 0.1 and still narrows to the same float.
        const nlohmann::json viaDouble = JsonText::FloatAsShortDouble(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack(viaDouble.dump())), bits) << viaDouble.dump();
    }
    EXPECT_EQ(nlohmann::json(JsonText::FloatAsShortDouble(0.1f)).dump(), "0.1");
}

TEST(JsonTextTest, StringsWithAnyCharacterParseBackUnchanged) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the NUL, where a plain literal would end.
    const std::string texts[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "line\nbreak\r\ttab\b\f",
        "nul \0 inside"s,
        "\x01\x1f\x7f",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",
    };
    for (const std::string& text : texts) {
        std::string json;
        JsonText::AppendString(json, text);
        EXPECT_EQ(json.find('\n'), std::string::npos);
        EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), text) << json;
    }
}

TEST(JsonTextTest, Utf8ValidationAndRepair) {
    struct Case {
        const char* text;
        bool valid;
        const char* sanitized;
    };
    // Each byte that cannot belong to a valid sequence becomes its own U+FFFD, written EF BF BD.
    // In ED A0 80 the A0 may not follow ED, so the three bytes are replaced one by one, giving
    // three marks.
    const Case cases[] = {
        {"abc", true, "abc"},
        {"\xC3\xA9", true, "\xC3\xA9"},
        {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},                                   // U+10FFFF
        {"a\xFFz", false, "a\xEF\xBF\xBDz"},                                              // never a UTF-8 byte
        {"\xC3", false, "\xEF\xBF\xBD"},                                                  // cut short
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // surrogate
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonText::IsValidUtf8(c.text), c.valid) << c.text;
        EXPECT_EQ(JsonText::SanitizeUtf8(c.text), c.sanitized) << c.text;
        EXPECT_TRUE(JsonText::IsValidUtf8(JsonText::SanitizeUtf8(c.text)));
    }
}

}  // namespace
}  // namespace Engine
