/*
 * Turns numbers into short display text in two stages. The ToStringFormated overloads first print
 * a plain number without a leading zero, and Format then either abbreviates it with a suffix from
 * GetSuffix or swaps the decimal point for a comma. SeparateThousands is independent of that path
 * and groups all the digits instead.
 */
#include "VantorTools/Core/Extensions/StringX.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace VantorTools::Core::Extensions {

namespace {

// The "#.##" pattern: rounded to two decimals, trailing decimal zeros and a lone leading zero dropped.
std::string TwoDecimalsAtMost(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The largest double prints 309 integer digits, so with sign, point and decimals it still
    // fits.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Trimming stopped at the point, so 100.00 is now "100." and keeps its integer zeros.
    if (!text.empty() && text.back() == '.') text.pop_back();
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t digits = negative ? 1 : 0;
    // "0.5" becomes ".5" and "-0.5" becomes "-.5"; zero ends up empty, and negative zero leaves a
    // "-" that is cleared next.
    if (text.size() > digits && text[digits] == '0') text.erase(digits, 1);
    if (text == "-") text.clear();
    return text;
}

}  // namespace

std::string StringX::ToStringFormated(float value) { return Format(TwoDecimalsAtMost(static_cast<double>(value))); }
std::string StringX::ToStringFormated(double value) { return Format(TwoDecimalsAtMost(value)); }
// Zero is passed as empty text, as in the floating-point overloads, and Format turns it into "0".
std::string StringX::ToStringFormated(int value) { return Format(value == 0 ? std::string() : std::to_string(value)); }
std::string StringX::ToStringFormated(long long value) {
    return Format(value == 0 ? std::string() : std::to_string(value));
}

std::string StringX::Format(std::string_view number) {
    const std::size_t point = number.find('.');
    const std::string_view integer = number.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    const int a = static_cast<int>(integer.size()) - 1;
    if (a > 2) {
        // For "12345", a is 4, so lead is 2 and the suffix index 1: "12", then "34", giving
        // "12.34K". Digits beyond those are cut, not rounded: "1999" gives "1.99K".
        const std::size_t lead = static_cast<std::size_t>(a % 3 + 1);
        std::string result(integer.substr(0, lead));
        const std::string_view tail = integer.substr(lead, 2);
        // Only a full "00" is dropped: "1000" gives "1K" but "1500" gives "1.50K".
        if (tail != "00") result += "." + std::string(tail);
        return result + GetSuffix(a / 3);
    }
    std::string result = integer.empty() ? std::string("0") : std::string(integer);
    if (!decimals.empty()) result += "," + std::string(decimals);
    return result;
}

std::string StringX::GetSuffix(int numberOfThousands) {
    switch (numberOfThousands) {
        case 1: return "K";
        case 2: return "M";
        case 3: return "B";
        case 4: return "T";
        case 5: return "Q";
        default: break;
    }
    if (numberOfThousands < 1) return {};
    // The argument wraps into 1 to 5, so the recursion is one level deep: 12 gives "M" plus two
    // "Q", "MQQ".
    std::string suffix = GetSuffix((numberOfThousands - 1) % 5 + 1);
    suffix.append(static_cast<std::size_t>((numberOfThousands - 1) / 5), 'Q');
    return suffix;
}

std::string StringX::SeparateThousands(int value, std::string_view separator) {
    const std::string printed = std::to_string(value);
    const bool negative = value < 0;
    // The sign is removed from the text before grouping, since counting it as a digit would turn
    // -123 into "-,123". Working on text also avoids negating the smallest int, which would
    // overflow.
    const std::string digits = negative ? printed.substr(1) : printed;
    // The first group takes the leftover digits: 7 digits leave 1, and 6 leave an empty group.
    const std::size_t first = digits.size() % 3;
    std::string result = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        // No separator before the first group, whatever the separator is.
        if (!result.empty()) result += separator;
        result += digits.substr(i, 3);
    }
    return negative ? "-" + result : result;
}

}  // namespace VantorTools::Core::Extensions
