#pragma once
// UTF-8 helpers for text that is laid out or edited character by character. Malformed bytes read as
// U+FFFD, one per byte, so nothing is ever skipped silently.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // The character starting at `at`, advancing `at` past it. `at` must be below text.size().
    static char32_t Next(std::string_view text, std::size_t& at);
    static void Append(std::string& text, char32_t codepoint);
    static std::size_t Count(std::string_view text);
    // Byte offset of the character before `at` (0 at the start).
    static std::size_t Previous(std::string_view text, std::size_t at);
};

}  // namespace Engine
