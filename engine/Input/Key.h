#pragma once
// The few keyboard keys the player program reacts to (inspector, statistics, pause, restart).
#include <optional>
#include <string_view>

namespace Engine {

enum class Key { Escape, F1, F3, Space, R };

inline constexpr int KeyCount = 5;

std::string_view KeyName(Key key);               // "Escape", "F1", "F3", "Space", "R"
std::optional<Key> ParseKey(std::string_view name);  // the inverse of KeyName

}  // namespace Engine
