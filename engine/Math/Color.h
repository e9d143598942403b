/*
 * Defines a plain colour value with named constants, blending and hex conversion. Channels are
 * stored unchecked, so values outside [0, 1] survive until ToHex clamps them.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A colour as four floats in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Green is 235/255 and blue 4/255, so ToHex gives "#FFEB04".
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& a, const Color& b, float t);  // t clamped

    // "#rrggbb" or "#rrggbbaa"; upper-case hex digits.
    std::string ToHex(bool withAlpha = false) const;
    static std::optional<Color> FromHex(std::string_view text);  // accepts an optional leading '#'

    // Compares the floats exactly. A colour sent through hex text may come back unequal: 0.5
    // returns as 128/255, about 0.502.
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
