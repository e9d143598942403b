/*
 * Turns values into text and fills the numbered items of a format string with them. TryFormat
 * scans the string once, splits an item into index, alignment and number format, and hands the
 * argument to ToText, which sends numbers on to FormatNumber. There an empty format gives the
 * default text, a letter with up to two digits goes to Standard first, and other patterns go to
 * Custom. An empty optional from these steps means that the format does not suit the value;
 * TryFormat turns it into an error message. No state is kept between calls.
 */
#include "engine/Text/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

namespace {

// Shortest round-trip digits and decimal exponent of a finite, non-zero magnitude:
// value = d1.d2d3... x 10^exponent.
template <typename T>
void ShortestDigits(T magnitude, std::string& digits, int& exponent) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same T, so the
    // type matters: 0.1f gives 1e-01, while the same value widened to double gives
    // 1.0000000149011612e-01.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    // The exponent text has a sign and at least two digits, which atoi accepts; the copy supplies
    // the terminator that the view lacks. 15.75 ends as digits "1575" and exponent 1.
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string ExponentText(int exponent, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return std::string(exponent < 0 ? "E-" : "E+") + digits;
}

template <typename T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Zero has no leading digit to normalise, so it must leave before ShortestDigits; a negative
    // zero keeps its sign here.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    std::string text = value < 0 ? "-" : "";
    // Plain notation covers exponents -4 to 14. Digits "1" with exponent -4 give "0.0001" and with
    // exponent 2 give "100"; "1575" with exponent 1 is split into "15.75". Exponent -5 falls
    // outside and gives "1E-05".
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            text += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += ExponentText(exponent, 2);
    }
    return text;
}

// |value| with `decimals` digits after the point. The value is first read as people read it (15
// significant digits for a double, the shortest round-trip form for a float), then midpoints round away
// from zero: 1.005 gives "1.01", not the "1.00" its binary value would.
std::string FixedMagnitude(double magnitude, bool isFloat, int decimals) {
    if (magnitude == 0.0) return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    std::string digits;
    int exponent = 0;
    if (isFloat) {
        // The cast restores the float that the caller widened, so its short decimal form is what
        // gets rounded.
        ShortestDigits(static_cast<float>(magnitude), digits, exponent);
    } else {
        char buffer[64];
        // Fourteen decimals after the leading digit make the 15 significant digits. For 1.005 they
        // are 1, 0, 0, 5 and zeros, so the midpoint shows up as a plain 5.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        const std::size_t e = text.find('e');
        for (char c : text.substr(0, e)) {
            if (c != '.') digits += c;
        }
        exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    }
    // Digit k of `digits` stands for 10^(exponent - k); keep those down to 10^-decimals.
    const auto digitAt = [&](int power) -> int {
        // Places outside the stored digits read as 0 on both sides. For 0.05f, digit "5" and
        // exponent -2, the units place asks for k = -2 and the thousandths place for k = 1, past
        // the single digit.
        const int k = exponent - power;
        return k >= 0 && k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] - '0' : 0;
    };
    std::vector<int> kept;  // most significant first, from 10^max(exponent, 0) down to 10^-decimals
    const int highest = std::max(exponent, 0);
    for (int power = highest; power >= -decimals; --power) kept.push_back(digitAt(power));
    // The first dropped digit alone decides the rounding, and a carry runs through the nines:
    // 9.995 with two decimals keeps 9, 9, 9, sees the 5, turns them into zeros and gets a new
    // leading 1, giving "10.00".
    if (digitAt(-decimals - 1) >= 5) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == 9) {
                kept[static_cast<std::size_t>(i)] = 0;
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), 1);
    }
    std::string text;
    // Taken after the carry, since an inserted leading digit belongs to the integer part. With no
    // decimals the loop ends before a point is written.
    const std::size_t integerCount = kept.size() - static_cast<std::size_t>(decimals);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i == integerCount) text += '.';
        text += static_cast<char>('0' + kept[i]);
    }
    while (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(text.begin());
    return text;
}

// Expects digits without a sign or a point. Working from the right keeps the remaining positions
// valid after an insertion: "1234567" becomes "1234,567" and then "1,234,567".
void Group(std::string& integerDigits) {
    for (int i = static_cast<int>(integerDigits.size()) - 3; i > 0; i -= 3)
        integerDigits.insert(static_cast<std::size_t>(i), ",");
}

// Skips separators and points as well as zeros, so it can judge finished text such as "0,000.00".
bool AllZero(std::string_view digits) {
    for (char c : digits) {
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

std::string Fixed(double value, bool isFloat, int decimals, bool grouping) {
    std::string text = FixedMagnitude(std::fabs(value), isFloat, decimals);
    if (grouping) {
        const std::size_t point = std::min(text.find('.'), text.size());
        std::string integer = text.substr(0, point);
        Group(integer);
        text = integer + text.substr(point);
    }
    if (value < 0 && !AllZero(text)) text.insert(text.begin(), '-');
    return text;
}

std::string Scientific(double value, int decimals, bool lower) {
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, decimals);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string out = (value < 0 ? "-" : "") + text.substr(0, e) + ExponentText(exponent, 3);
    if (lower) out[out.find('E')] = 'e';
    return out;
}

std::string General(double value, int precision) {
    if (value == 0) return "0";
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, precision - 1);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            out += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += ExponentText(exponent, 2);
    }
    return out;
}

// Integers stay in the 64-bit field that isUnsigned selects, because a double cannot hold each
// integer above 2^53. `value` is filled for floats and doubles alone, and isFloat records that it
// was widened from a float.
struct Number {
    bool integral = false;
    bool isFloat = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    bool isUnsigned = false;
    double value = 0.0;
};

std::string IntegerText(const Number& n) {
    return n.isUnsigned ? std::to_string(n.unsignedValue) : std::to_string(n.signedValue);
}

// A custom pattern such as "0.00", "#,##0", "00%", "x0.0 pts".
std::optional<std::string> Custom(const Number& n, std::string_view pattern) {
    // The pattern is split into text before the number, its placeholders, and text after it. "x0.0
    // pts" gives "x", "0.0" and " pts", so 2.5 becomes "x2.5 pts".
    std::string prefix;
    std::string suffix;
    std::string body;
    bool inBody = false;
    bool bodyDone = false;
    bool percent = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        std::string literal;
        bool isLiteral = true;
        if (c == '\\' && i + 1 < pattern.size()) {
            literal = pattern[++i];
        } else if (c == '\'' || c == '"') {
            const std::size_t end = pattern.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            literal = std::string(pattern.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '0' || c == '#' || ((c == '.' || c == ',') && !bodyDone)) {
            isLiteral = false;
        } else {
            // Only a bare % scales the value; a quoted or escaped one was already taken as text
            // above.
            if (c == '%') percent = true;
            literal = c;
        }
        if (isLiteral) {
            // The first literal after a placeholder closes the number, even if it is an empty pair
            // of quotes.
            if (inBody) bodyDone = true;
            (inBody ? suffix : prefix) += literal;
        } else if (bodyDone) {
            suffix += c;  // a second digit block is not supported: kept as text
        } else {
            inBody = true;
            body += c;
        }
    }
    const std::size_t point = body.find('.');
    const std::string_view integerPart = std::string_view(body).substr(0, point);
    const std::string_view decimalPart =
        point == std::string::npos ? std::string_view{} : std::string_view(body).substr(point + 1);
    int minInteger = 0;
    bool grouping = false;
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        if (integerPart[i] == '0') ++minInteger;
        // A comma turns grouping on wherever it stands, except as the last character of the
        // integer part, where it has no effect.
        if (integerPart[i] == ',' && i + 1 < integerPart.size()) grouping = true;
    }
    int minDecimals = 0;
    int maxDecimals = 0;
    for (char c : decimalPart) {
        // A 0 makes the places before it mandatory too: "0.#0" requires two decimals, while "0.0#"
        // requires one and allows two.
        if (c == '0') minDecimals = ++maxDecimals;
        else if (c == '#') ++maxDecimals;
    }
    double value = n.integral
                       ? (n.isUnsigned ? static_cast<double>(n.unsignedValue) : static_cast<double>(n.signedValue))
                       : n.value;
    if (percent) value *= 100.0;
    // These values must leave before FixedMagnitude, which needs finite input; they get neither
    // prefix nor suffix.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string text = FixedMagnitude(std::fabs(value), n.isFloat && !percent, maxDecimals);
    std::size_t dot = text.find('.');
    std::string integer = text.substr(0, dot);
    std::string decimals = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // FixedMagnitude fills up to maxDecimals, and the optional zeros are taken off again: 1.5 with
    // "0.0#" is first "1.50" and then "1.5".
    while (static_cast<int>(decimals.size()) > minDecimals && !decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    while (integer.size() > 1 && integer.front() == '0') integer.erase(integer.begin());
    // A pattern without a 0 before the point drops a lone zero: 0.5 with "#.##" gives ".5".
    if (integer == "0" && minInteger == 0) integer.clear();
    while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
    // Grouping follows the zero padding so that padded digits are separated too: 5 with "0,000"
    // gives "0,005".
    if (grouping) Group(integer);
    std::string number = integer;
    if (!decimals.empty()) number += "." + decimals;
    if (number.empty()) number = "0";
    // The sign goes before the prefix and is dropped when rounding left nothing but zeros: -2.5
    // with "x0.0" gives "-x2.5".
    const bool negative = value < 0 && !AllZero(number);
    return (negative ? "-" : "") + prefix + number + suffix;
}

// None means that the letter is unknown or needs an integer. Precision is the minimum digit count
// for D and X, the decimals for F, N, P and E, and the significant digits for G; R ignores it.
std::optional<std::string> Standard(const Number& n, char kind, int precision, bool hasPrecision) {
    const bool lower = std::islower(static_cast<unsigned char>(kind)) != 0;
    const double value =
        n.integral ? (n.isUnsigned ? static_cast<double>(n.unsignedValue) : static_cast<double>(n.signedValue))
                   : n.value;
    switch (std::toupper(static_cast<unsigned char>(kind))) {
        case 'D': {
            if (!n.integral) return std::nullopt;
            const bool negative = !n.isUnsigned && n.signedValue < 0;
            // The magnitude of the most negative value does not fit a signed integer.
            std::string digits = std::to_string(n.isUnsigned ? n.unsignedValue
                                                : negative   ? static_cast<std::uint64_t>(-(n.signedValue + 1)) + 1u
                                                             : static_cast<std::uint64_t>(n.signedValue));
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X': {
            if (!n.integral) return std::nullopt;
            char buffer[32];
            // A negative value shows its 64-bit two's complement, so -1 gives sixteen F digits
            // even when the argument began as an int.
            const std::uint64_t bits = n.isUnsigned ? n.unsignedValue : static_cast<std::uint64_t>(n.signedValue);
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            std::string digits(buffer, result.ptr);
            if (!lower) {
                for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'F': return Fixed(value, n.isFloat, hasPrecision ? precision : 2, false);
        case 'N': return Fixed(value, n.isFloat, hasPrecision ? precision : 2, true);
        // The scaled value is no longer the float that was passed, so it is read as a double:
        // 0.125 becomes 12.5 and then "12.50 %".
        case 'P': return Fixed(value * 100.0, false, hasPrecision ? precision : 2, true) + " %";
        case 'E': return Scientific(value, hasPrecision ? precision : 6, lower);
        case 'G':
            if (!hasPrecision || precision == 0) {
                if (n.integral) return IntegerText(n);
                return n.isFloat ? ShortestText(static_cast<float>(n.value)) : ShortestText(n.value);
            }
            return General(value, precision);
        case 'R':
            if (n.integral) return IntegerText(n);
            return n.isFloat ? ShortestText(static_cast<float>(n.value)) : ShortestText(n.value);
        default: return std::nullopt;
    }
}

std::optional<std::string> FormatNumber(const Number& n, std::string_view format) {
    if (format.empty()) {
        if (n.integral) return IntegerText(n);
        return n.isFloat ? ShortestText(static_cast<float>(n.value)) : ShortestText(n.value);
    }
    // A letter followed by at most two digits. "x0" is therefore hex, while "x0.0 pts" is a custom
    // pattern.
    const bool standard = std::isalpha(static_cast<unsigned char>(format[0])) && format.size() <= 3 &&
                          format.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    if (standard) {
        int precision = 0;
        if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        if (auto text = Standard(n, format[0], precision, format.size() > 1)) return text;
        // A known letter that refused the value is an error, as with D on a float. An unknown
        // letter falls through to Custom as literal text, so "v0" turns 5 into "v5".
        if (std::string_view("DdXxFfNnPpEeGgRr").find(format[0]) != std::string_view::npos) return std::nullopt;
    }
    return Custom(n, format);
}

}  // namespace

std::string StringFormat::FloatText(float value) { return ShortestText(value); }
std::string StringFormat::DoubleText(double value) { return ShortestText(value); }

std::optional<std::string> StringFormat::ToText(const FormatArg& value, std::string_view numberFormat) {
    return std::visit(
        [&](const auto& v) -> std::optional<std::string> {
            using V = std::decay_t<decltype(v)>;
            // Strings and booleans ignore the number format, so a format given for them is not an
            // error.
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return std::string(v ? "True" : "False");
            } else {
                Number n;
                if constexpr (std::is_same_v<V, std::int64_t>) {
                    n.integral = true;
                    n.signedValue = v;
                } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                    n.integral = true;
                    n.isUnsigned = true;
                    n.unsignedValue = v;
                } else {
                    n.isFloat = std::is_same_v<V, float>;
                    n.value = static_cast<double>(v);
                }
                return FormatNumber(n, numberFormat);
            }
        },
        value.Get());
}

std::optional<std::string> StringFormat::TryFormat(std::string_view format, std::span<const FormatArg> args,
                                                   std::string* error) {
    auto fail = [&](std::string message) -> std::optional<std::string> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("unexpected '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first closing brace, so a number format cannot contain one, not
        // even in quotes.
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) return fail("unclosed '{' at " + std::to_string(i));
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view numberFormat;
        // The number format is cut off before the comma is searched, so the comma in "{0:#,##0}"
        // is not taken for an alignment. "{1,5:0.00}" gives format "0.00", alignment 5 and index
        // 1; an argument of 2.5 then fills it as " 2.50".
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            numberFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view align = item.substr(comma + 1);
            while (!align.empty() && align.front() == ' ') align.remove_prefix(1);
            while (!align.empty() && align.back() == ' ') align.remove_suffix(1);
            const auto parsed = std::from_chars(align.data(), align.data() + align.size(), alignment);
            if (align.empty() || parsed.ec != std::errc() || parsed.ptr != align.data() + align.size())
                return fail("bad alignment in '{" + std::string(format.substr(i + 1, close - i - 1)) + "}'");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        int index = -1;
        const auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || parsed.ec != std::errc() || parsed.ptr != item.data() + item.size() || index < 0)
            return fail("bad format item '{" + std::string(format.substr(i + 1, close - i - 1)) + "}'");
        if (static_cast<std::size_t>(index) >= args.size())
            return fail("format item {" + std::to_string(index) + "} but " + std::to_string(args.size()) +
                        " argument(s)");
        auto text = ToText(args[static_cast<std::size_t>(index)], numberFormat);
        if (!text)
            return fail("format '" + std::string(numberFormat) + "' does not suit argument " + std::to_string(index));
        // A positive alignment pads on the left, a negative one on the right. It is a minimum
        // width, so longer text is not cut.
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        if (text->size() < width) {
            const std::string pad(width - text->size(), ' ');
            *text = alignment > 0 ? pad + *text : *text + pad;
        }
        out += *text;
        i = close + 1;
    }
    return out;
}

std::string StringFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string error;
    if (auto text = TryFormat(format, args, &error)) return std::move(*text);
    LogTags::Text.Error("Cannot format \"" + std::string(format) + "\": " + error);
    return std::string(format);
}

}  // namespace Engine
