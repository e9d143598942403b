/*
 * Writes strings and floats as JSON text, and converts between float and double so that a value
 * survives the trip through a file. The float functions share one check, NarrowsTo: a short
 * decimal is accepted only if reading it as a double and narrowing it gives the same float. The
 * UTF-8 functions share SequenceLength, which they call repeatedly from the front of the remaining
 * text.
 */
#include "engine/Services/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, 0 when it does not start one.
std::size_t SequenceLength(std::string_view text) {
    // char may be signed, so bytes are compared as unsigned. The text must not be empty, which
    // both callers ensure in their loop conditions.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;

    std::size_t length = 0;
    // The allowed range of the second byte, narrowed below for some lead bytes. For example E0 80
    // 80 fails because 80 is under A0, and ED A0 80, which would be U+D800, fails because A0 is
    // over 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the reads below in
    // bounds.
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// The returned view points into the caller's buffer and is good only as long as that is.
std::string_view ShortestText(char* buffer, std::size_t size, float value) {
    const auto result = std::to_chars(buffer, buffer + size, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

double ParseDouble(std::string_view text) {
    double parsed = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return parsed;
}

bool NarrowsTo(double parsed, float value) {
    float narrowed = 0.0f;
    // -0.0 == 0.0 is true, so the sign is compared separately.
    return JsonText::NarrowToFloat(parsed, narrowed) && narrowed == value &&
           std::signbit(narrowed) == std::signbit(value);
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonText::AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    char buffer[64];
    std::string_view text = ShortestText(buffer, sizeof buffer, value);
    // Readers go through double; should the short text ever narrow to a neighbour, the exact double's
    // text cannot.
    if (!NarrowsTo(ParseDouble(text), value)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
        text = {buffer, static_cast<std::size_t>(result.ptr - buffer)};
    }
    out += text;
    // Without a point, "-0" reads as the integer 0 and loses its sign.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

double JsonText::FloatAsShortDouble(float value) {
    char buffer[64];
    const double shortDouble = ParseDouble(ShortestText(buffer, sizeof buffer, value));
    // The fallback is the exact double, which narrows back to the float unchanged.
    return NarrowsTo(shortDouble, value) ? shortDouble : static_cast<double>(value);
}

bool JsonText::NarrowToFloat(double value, float& out) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Halfway between the largest float, 0x1.fffffep+127, and 2^128; the tie rounds to even, which
    // is upward. Infinities are refused by the same comparison, and out is left untouched on
    // false.
    constexpr double kOverflow = 0x1.ffffffp+127;  // from here on, rounding to float gives infinity
    const double magnitude = std::fabs(value);
    if (std::isnan(value) || magnitude >= kOverflow) return false;
    // Narrowing a double beyond the float range is undefined, though it would round to the largest float.
    if (magnitude > kMax) {
        out = std::copysign(std::numeric_limits<float>::max(), value > 0 ? 1.0f : -1.0f);
    } else {
        out = static_cast<float>(value);
    }
    return true;
}

bool JsonText::ParseNonFiniteFloat(std::string_view text, float& value) {
    if (text == "inf") {
        value = std::numeric_limits<float>::infinity();
    } else if (text == "-inf") {
        value = -std::numeric_limits<float>::infinity();
    } else if (text == "nan") {
        value = std::numeric_limits<float>::quiet_NaN();
    } else {
        return false;
    }
    return true;
}

bool JsonText::IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string JsonText::SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) {
            // U+FFFD in UTF-8. Only one byte is skipped, so a good character right after a broken
            // sequence is kept: E2 82 followed by "b" gives two replacements and then "b". Each
            // replacement takes three bytes, so the result can outgrow the reserved size.
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace Engine
