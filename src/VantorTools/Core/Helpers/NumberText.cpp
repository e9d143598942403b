/*
 * Formats integers and floats with calls that ignore the locale, so a device's language settings
 * do not change the text. The two methods share no state and do not call each other.
 */
#include "VantorTools/Core/Helpers/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace VantorTools::Core::Helpers {

std::string NumberText::ZeroPadded(long long value, int digits) {
    // The magnitude as unsigned, so that the most negative value has a magnitude too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string text = std::to_string(magnitude);
    // The size test comes first because the subtraction is unsigned: with 5 figures and `digits` 4
    // it would wrap to a huge fill count.
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string NumberText::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // The exponent is read back from the scientific text: 100000 gives "1e+05", so 5 and plain,
    // while 1e15 gives 15 and comes out as "1E+15".
    if (value == 0.0f || (exponent >= -5 && exponent < 15)) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, result.ptr);
    }
    scientific[e] = 'E';
    return scientific;
}

}  // namespace VantorTools::Core::Helpers
