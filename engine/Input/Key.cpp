/*
 * Converts keys to names and back through one table indexed by the enum's value.
 */
#include "engine/Input/Key.h"

#include <array>

namespace Engine {

namespace {
// Must stay in the order of Key, where F2 comes last, after R.
constexpr std::array<std::string_view, KeyCount> kNames{"Escape", "F1", "F3", "Space", "R", "F2"};
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<Key> ParseKey(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace Engine
