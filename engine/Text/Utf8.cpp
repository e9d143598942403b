/*
 * Decodes, encodes, counts and steps back over UTF-8 one character at a time. Next holds the
 * decoding rules; Count and Previous get their results by running it, so they agree with it on
 * what one character is, malformed bytes included. No state is kept between calls: the caller's
 * offset carries the progress.
 */
#include "engine/Text/Utf8.h"

namespace Engine {

char32_t Utf8::Next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t codepoint = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++at;
        return Replacement;
    }
    // The last byte needed is at + extra, so a three-byte lead at offset 4 needs a size of at
    // least 7.
    if (at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return Replacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return Replacement;
        }
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range: C0 AF would decode to
    // 0x2F, below the two-byte minimum of 0x80.
    if (codepoint < minimum || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        ++at;
        return Replacement;
    }
    at += static_cast<std::size_t>(extra) + 1;
    return codepoint;
}

void Utf8::Append(std::string& text, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t Utf8::Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) Next(text, at);
    return count;
}

std::size_t Utf8::Previous(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    // Walk from a little before: a character is at most four bytes.
    std::size_t start = at > 4 ? at - 4 : 0;
    // The window may open inside a character; its stray continuation bytes each read as one
    // Replacement, so the walk is back in step at the next lead byte.
    std::size_t previous = start;
    for (std::size_t i = start; i < at;) {
        previous = i;
        Next(text, i);
    }
    return previous;
}

}  // namespace Engine
