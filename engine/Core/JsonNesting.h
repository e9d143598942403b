#pragma once
// A bound on how deeply JSON text may nest. The parser itself does not recurse, but copying, writing and
// comparing a document do, so a file of a few kilobytes of brackets would otherwise overflow the stack.
#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine {

// Deeper than any file the game ships (a scene nests a few dozen levels) and far from the stack's limit.
inline constexpr int kMaxJsonDepth = 512;

// The byte offset of the first bracket that opens level `maxDepth + 1`, outside strings; none when the
// text stays within the bound. Runs over the text once and never fails on malformed JSON (the parser
// reports that).
std::optional<std::size_t> FindTooDeepNesting(std::string_view text, int maxDepth = kMaxJsonDepth);

// Where in `text` the token that a parser's `message` quotes between single quotes first occurs ("number
// overflow parsing '1e400'" places the number); 0 when the message quotes nothing found in the text.
std::size_t OffsetOfQuotedToken(std::string_view text, std::string_view message);

// "line 3, column 14" of a byte offset (0-based) into `text`, both counted from 1.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPlace PlaceOf(std::string_view text, std::size_t offset);

}  // namespace Engine
