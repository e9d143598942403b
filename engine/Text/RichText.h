#pragma once
// The label markup: <b>...</b>, <size=N> (label units), <size=N%>, <size=+N>/<size=-N> (relative),
// </size>, <color=#rgb|#rgba|#rrggbb|#rrggbbaa|name>, </color>, <sprite index=N> (also <sprite=N>),
// <sprite name=X>, <br>. Values may be quoted. Tags nest; a closing tag ends the innermost one of its kind,
// so "<size=9><color=#808080>x</size>" keeps the colour after the size ends. A tag that is not one of these
// (or is malformed) stays in the text as typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"

namespace Engine {

// How a run's size follows the label's font size: (absolute ? value : labelSize) * factor + delta.
struct TextSize {
    bool absolute = false;
    float value = 0.0f;
    float factor = 1.0f;
    float delta = 0.0f;

    float Resolve(float labelSize) const { return (absolute ? value : labelSize) * factor + delta; }
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

struct RichTextRun {
    std::string text;  // UTF-8 without markup; empty for a sprite
    bool bold = false;
    TextSize size;
    std::optional<Color> color;  // the label's colour when none
    bool isSprite = false;
    int spriteIndex = -1;     // <sprite index=N>
    std::string spriteName;   // <sprite name=X>
    bool spriteTint = false;  // tint=1: the sprite takes the text colour

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

class RichText {
public:
    // Consecutive characters of the same style form one run; line breaks stay in the text as '\n'.
    static std::vector<RichTextRun> Parse(std::string_view markup);
    // The text a reader sees, markup removed and sprites left out.
    static std::string PlainText(std::string_view markup);
    // Colour names and hex forms the color tag takes.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Engine
