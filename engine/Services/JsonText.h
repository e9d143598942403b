#pragma once
// Small pieces of JSON text for the files the services write by hand (one event per line, where building a
// document per line would cost more than the event itself).
#include <string>
#include <string_view>

namespace Engine {

class JsonText {
public:
    // Appends `text` as a JSON string literal: quotes, backslash and control characters escaped, everything
    // else (UTF-8) as it is. Call it with valid UTF-8 (see SanitizeUtf8).
    static void AppendString(std::string& out, std::string_view text);

    // Appends a float so that reading the number back as a double and narrowing it to float gives the same
    // float, bit for bit: the shortest decimal that does so ("0.1", "12.5", "-0.0", "1e+20").
    // JSON has no infinities or NaN; those are written as the strings "inf", "-inf" and "nan".
    static void AppendFloat(std::string& out, float value);

    // The double whose JSON text reads back as `value` when narrowed to float, and which prints as the
    // float's short decimal (0.1f -> 0.1, not 0.10000000149011612). Finite values only.
    static double FloatAsShortDouble(float value);

    // The float a decimal read as `value` stands for, rounded to nearest; false beyond the float range
    // (where rounding gives infinity) and for NaN.
    static bool NarrowToFloat(double value, float& out);

    // Reads the non-finite spellings of AppendFloat ("inf", "-inf", "nan"); false for anything else.
    static bool ParseNonFiniteFloat(std::string_view text, float& value);

    static bool IsValidUtf8(std::string_view text);
    // `text` with every byte that does not start or continue a valid UTF-8 sequence replaced by U+FFFD
    // (overlong forms, surrogates and code points above U+10FFFF count as invalid).
    static std::string SanitizeUtf8(std::string_view text);
};

}  // namespace Engine
