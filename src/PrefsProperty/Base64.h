#pragma once
// Base64 with the standard alphabet and "=" padding, as stored preference arrays use it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PrefsProperty {

class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // None for anything that is not canonical-length Base64 text (whitespace included).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace PrefsProperty
