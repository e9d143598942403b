#pragma once
// The few keyboard keys the player program reacts to (inspector, statistics, pause, restart).
#include <optional>
#include <string_view>

namespace Engine {

enum class Key { Escape, F1, F3, Space, R, F2 };

inline constexpr int KeyCount = 6;

std::string_view KeyName(Key key);                   // "Escape", "F1", "F3", "Space", "R", "F2"
std::optional<Key> ParseKey(std::string_view name);  // the inverse of KeyName

}  // namespace Engine
