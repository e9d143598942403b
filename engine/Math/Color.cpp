/*
 * Blends colours and converts them to and from hex text, eight bits a channel.
 */
#include "engine/Math/Color.h"

#include <cmath>
#include <cstdio>

#include "engine/Math/Mathf.h"

namespace Engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string Color::ToHex(bool withAlpha) const {
    // Clamps before scaling, so the result fits two hex digits; 0.5 gives 127.5, which lround
    // takes up to 128, written 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    char buffer[16];
    if (withAlpha) {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    }
    return buffer;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Counted without the '#': six digits for a colour, eight with alpha. Short forms such as
    // "#fff" are refused.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so six-digit text, which fills only three channels, gives an opaque
    // colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = digit(text[i * 2]);
        const int low = digit(text[i * 2 + 1]);
        // One bad digit rejects the whole text; no partly read colour is returned.
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Engine
