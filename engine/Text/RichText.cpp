/*
 * Turns text with inline tags into a flat list of styled runs, with sprites as runs of their own.
 * The scan splits the input at angle brackets and hands plain pieces and tags in order to a parser
 * object, which holds the bold depth and the stacks of sizes and colours. New runs take their
 * style from that state at the moment they are appended. A tag that is not understood leaves the
 * state alone and appears in the output as typed.
 */
#include "engine/Text/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace Engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Removes one pair of matching quotes: "red" in quotes becomes red, while a value with a quote at
// one end only, or two different ones, is kept as it is.
std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The whole trimmed text must be a number, so 1.5 parses but 12px does not. from_chars also
// refuses a leading plus sign, which the size tag strips beforehand.
std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Trailing characters and values outside the range of int give nullopt, just like empty text.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// "name=value name2=value2" after the tag name, values optionally quoted.
std::vector<std::pair<std::string_view, std::string_view>> Attributes(std::string_view rest) {
    // For index=3 name="big star" tint the result is (index, 3), (name, big star) and (tint,
    // empty). The views point into the caller's text, which must outlive them.
    std::vector<std::pair<std::string_view, std::string_view>> result;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
        const std::size_t nameStart = i;
        while (i < rest.size() && rest[i] != '=' && !std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
        const std::string_view name = rest.substr(nameStart, i - nameStart);
        // Reached after trailing spaces or at a stray equals sign with no name before it. Stopping
        // here also keeps the loop from standing still on that sign.
        if (name.empty()) break;
        std::string_view value;
        if (i < rest.size() && rest[i] == '=') {
            ++i;
            const std::size_t valueStart = i;
            if (i < rest.size() && (rest[i] == '"' || rest[i] == '\'')) {
                const char quote = rest[i++];
                while (i < rest.size() && rest[i] != quote) ++i;
                // Steps over the closing quote. If it is missing, the value runs to the end and
                // keeps its opening quote, since there is no pair to remove.
                if (i < rest.size()) ++i;
            } else {
                while (i < rest.size() && !std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
            }
            value = Unquote(rest.substr(valueStart, i - valueStart));
        }
        result.emplace_back(name, value);
    }
    return result;
}

struct Parser {
    std::vector<RichTextRun> runs;
    // A depth and not a flag, so with nested bold tags the text stays bold until the outermost one
    // closes.
    int bold = 0;
    // The last entry of each stack is the style in force; an empty stack leaves the run at its
    // default.
    std::vector<TextSize> sizes;
    std::vector<Color> colors;

    RichTextRun Style() const {
        RichTextRun run;
        run.bold = bold > 0;
        if (!sizes.empty()) run.size = sizes.back();
        if (!colors.empty()) run.color = colors.back();
        return run;
    }

    void AppendText(std::string_view text) {
        if (text.empty()) return;
        RichTextRun style = Style();
        // Text in an unchanged style extends the previous run, so a<b></b>b gives one run "ab". A
        // sprite in between forces a new run.
        if (!runs.empty() && !runs.back().isSprite && runs.back().bold == style.bold &&
            runs.back().size == style.size && runs.back().color == style.color) {
            runs.back().text.append(text);
            return;
        }
        style.text.assign(text);
        runs.push_back(std::move(style));
    }

    bool SizeTag(std::string_view value) {
        value = Unquote(value);
        // Starting from the enclosing size makes nested relative tags add up.
        TextSize size = sizes.empty() ? TextSize{} : sizes.back();
        if (!value.empty() && value.back() == '%') {
            const auto percent = ParseFloat(value.substr(0, value.size() - 1));
            if (!percent || *percent < 0.0f) return false;
            // A percentage scales what is already in force, including earlier offsets: 50% inside
            // +4 halves the factor and turns the offset of 4 into 2.
            size.factor *= *percent / 100.0f;
            size.delta *= *percent / 100.0f;
        } else {
            // The unit is optional, so 20px and 20 mean the same.
            if (value.size() > 2 && EqualsIgnoreCase(value.substr(value.size() - 2), "px")) value.remove_suffix(2);
            // A sign makes the number an offset to the enclosing size: +4 adds 4 and -4 takes 4
            // away.
            const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
            const auto number = ParseFloat(relative && value.front() == '+' ? value.substr(1) : value);
            if (!number) return false;
            if (relative) {
                size.delta += *number;
            } else {
                if (*number < 0.0f) return false;
                // An absolute size drops the factor and offset of the enclosing tags, whose
                // entries come back when this one is popped.
                size = TextSize{true, *number, 1.0f, 0.0f};
            }
        }
        sizes.push_back(size);
        return true;
    }

    // The sprite is built in a local run and appended at the end, so returning false midway leaves
    // the parser untouched. A directIndex of -1 means the tag gave no number of its own.
    bool SpriteTag(std::string_view rest, int directIndex) {
        RichTextRun sprite = Style();
        sprite.isSprite = true;
        sprite.spriteIndex = directIndex;
        bool named = false;
        for (const auto& [key, value] : Attributes(rest)) {
            if (EqualsIgnoreCase(key, "index")) {
                const auto index = ParseInt(value);
                if (!index || *index < 0) return false;
                // Attributes apply in order, so an index here replaces the one written directly
                // after the tag name. Unknown attribute names are skipped.
                sprite.spriteIndex = *index;
            } else if (EqualsIgnoreCase(key, "name")) {
                if (value.empty()) return false;
                sprite.spriteName.assign(value);
                named = true;
            } else if (EqualsIgnoreCase(key, "tint")) {
                sprite.spriteTint = value == "1" || EqualsIgnoreCase(value, "true");
            } else if (EqualsIgnoreCase(key, "color")) {
                const auto color = RichText::ParseColor(value);
                if (!color) return false;
                sprite.color = *color;
                // Giving a colour switches tinting on, though a later tint=0 in the same tag
                // switches it off again.
                sprite.spriteTint = true;
            }
        }
        // A sprite needs an index or a name; without either the tag is refused.
        if (sprite.spriteIndex < 0 && !named) return false;
        runs.push_back(std::move(sprite));
        return true;
    }

    // True when `tag` (the text between < and >) is markup and has been applied.
    bool Apply(std::string_view tag) {
        if (tag.empty()) return false;
        if (tag.front() == '/') {
            const std::string_view name = Trim(tag.substr(1));
            if (EqualsIgnoreCase(name, "b")) {
                // A closing tag with nothing open is still accepted, so it vanishes from the text
                // and the depth stays at 0. Size and colour behave the same way.
                if (bold > 0) --bold;
                return true;
            }
            if (EqualsIgnoreCase(name, "size")) {
                if (!sizes.empty()) sizes.pop_back();
                return true;
            }
            if (EqualsIgnoreCase(name, "color")) {
                if (!colors.empty()) colors.pop_back();
                return true;
            }
            return false;
        }
        std::size_t nameEnd = 0;
        // The name ends at an equals sign or a space: size=20 splits into size and =20, while
        // sprite name=x leaves the attributes, with their leading space, in the rest.
        while (nameEnd < tag.size() && tag[nameEnd] != '=' && !std::isspace(static_cast<unsigned char>(tag[nameEnd])))
            ++nameEnd;
        const std::string_view name = tag.substr(0, nameEnd);
        const std::string_view rest = tag.substr(nameEnd);
        const bool hasValue = !rest.empty() && rest.front() == '=';
        const std::string_view value = hasValue ? rest.substr(1) : std::string_view{};
        // Extra text after the name makes this ordinary text, so <b x> is shown as typed.
        if (EqualsIgnoreCase(name, "b") && Trim(rest).empty()) {
            ++bold;
            return true;
        }
        if (EqualsIgnoreCase(name, "br") && Trim(rest).empty()) {
            AppendText("\n");
            return true;
        }
        if (EqualsIgnoreCase(name, "size") && hasValue) return SizeTag(value);
        if (EqualsIgnoreCase(name, "color") && hasValue) {
            const auto color = RichText::ParseColor(Unquote(value));
            if (!color) return false;
            colors.push_back(*color);
            return true;
        }
        if (EqualsIgnoreCase(name, "sprite")) {
            if (!hasValue) return SpriteTag(rest, -1);
            // <sprite=N attributes...>
            const std::size_t space = std::min(value.size(), value.find(' '));
            // For <sprite=3 tint=1> the value is "3 tint=1", cut at position 1 into index 3 and
            // the attributes " tint=1". With no space, the whole value is the index.
            const auto index = ParseInt(Unquote(value.substr(0, space)));
            if (!index || *index < 0) return false;
            return SpriteTag(value.substr(space), *index);
        }
        return false;
    }
};

}  // namespace

// Everything from plainStart up to i is text not yet appended. For a <b>x</b> this yields a plain
// run "a " and a bold run "x".
std::vector<RichTextRun> RichText::Parse(std::string_view markup) {
    Parser parser;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = markup.find('>', i + 1);
        // With no closing bracket ahead there can be no more tags, and the call after the loop
        // appends the rest as text.
        if (close == std::string_view::npos) break;
        const std::size_t nextOpen = markup.find('<', i + 1);
        if (nextOpen != std::string_view::npos && nextOpen < close) {
            i = nextOpen;  // "a < b <b>": the first '<' is plain text
            continue;
        }
        parser.AppendText(markup.substr(plainStart, i - plainStart));
        // Apply changes nothing when it refuses a tag, which then reads as typed.
        if (!parser.Apply(markup.substr(i + 1, close - i - 1))) parser.AppendText(markup.substr(i, close - i + 1));
        plainStart = close + 1;
        i = close + 1;
    }
    // When the markup ends with a tag, plainStart equals its length; substr then gives an empty
    // view, which AppendText ignores.
    parser.AppendText(markup.substr(plainStart));
    return parser.runs;
}

// Goes through the full parser, so refused tags stay in the result, a br tag becomes a newline,
// and sprites add no characters.
std::string RichText::PlainText(std::string_view markup) {
    std::string text;
    for (const RichTextRun& run : Parse(markup)) text += run.text;
    return text;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checking the digits first means the conversion below receives nothing but hex digits.
        for (char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        // The short forms double each digit: #f80 becomes ff8800, and #f80c becomes ff8800cc with
        // the fourth digit as alpha.
        if (hex.size() == 3 || hex.size() == 4) {
            std::string wide;
            for (char c : hex) wide += std::string(2, c);
            return Color::FromHex(wide);
        }
        if (hex.size() == 6 || hex.size() == 8) return Color::FromHex(hex);
        return std::nullopt;
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", Color::Yellow()},
        {"orange", Color(1.0f, 0.5f, 0.0f)},
        {"purple", Color(0.627451f, 0.1254902f, 0.9411765f)},
        {"grey", Color::Gray()},
        {"gray", Color::Gray()},
        {"clear", Color::Clear()},
    };
    // Names match regardless of case. An unknown one gives nullopt, which makes the colour or
    // sprite tag using it be refused.
    for (const auto& [name, color] : names) {
        if (EqualsIgnoreCase(value, name)) return color;
    }
    return std::nullopt;
}

}  // namespace Engine
