/*
 * Names pointer kinds through a table indexed by the enum's value, and hands queued events to the
 * caller by swapping lists.
 */
#include "engine/Input/PointerEventQueue.h"

#include <array>

namespace Engine {

namespace {
constexpr std::array<std::string_view, 4> kKindNames{"down", "move", "up", "cancel"};
}

std::string_view PointerKindName(PointerKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : std::string_view("?");
}

// The match is exact, case included: "up" gives Up, "Up" gives nullopt.
std::optional<PointerKind> ParsePointerKind(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<PointerKind>(i);
    }
    return std::nullopt;
}

void PointerEventQueue::Take(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys) {
    // Swapping keeps both sides' capacity, so a steady stream of events allocates nothing.
    pointers.clear();
    keys.clear();
    // The lists cleared above become the queue's own here; anything left in them would come back
    // as new events.
    pointers.swap(m_pointers);
    keys.swap(m_keys);
}

void PointerEventQueue::Clear() {
    m_pointers.clear();
    m_keys.clear();
}

}  // namespace Engine
