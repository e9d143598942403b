/*
 * Scans JSON as plain bytes, without parsing it, to bound its nesting and to place an error. The
 * offsets the first two functions find can be given to PlaceOf.
 */
#include "engine/Core/JsonNesting.h"

#include <algorithm>

namespace Engine {

std::optional<std::size_t> FindTooDeepNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash cannot end the string, so an escaped quote leaves
            // the brackets behind it uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With maxDepth 2, the text "[[[" returns 2, the offset of the third bracket.
                if (++depth > maxDepth) return i;
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the depth below 0, or later brackets could
                // nest past the bound unnoticed.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

std::size_t OffsetOfQuotedToken(std::string_view text, std::string_view message) {
    const std::size_t open = message.find('\'');
    if (open == std::string_view::npos) return 0;
    const std::size_t close = message.find('\'', open + 1);
    const std::string_view token =
        message.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    const std::size_t found = token.empty() ? std::string_view::npos : text.find(token);
    return found == std::string_view::npos ? 0 : found;
}

TextPlace PlaceOf(std::string_view text, std::size_t offset) {
    TextPlace place;
    // An offset past the end gives the place just after the text. Columns count bytes, so a
    // multi-byte UTF-8 character advances several.
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

}  // namespace Engine
