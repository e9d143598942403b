#pragma once
// Raw input as it arrives between two frames: pointer events from a window, a script or a bot, and the
// presses of the few keys the player uses. The input service takes everything once per frame, in
// push order. Main thread only.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Input/Key.h"
#include "engine/Math/Vector.h"

namespace Engine {

enum class PointerKind { Down, Move, Up, Cancel };

std::string_view PointerKindName(PointerKind kind);  // "down", "move", "up", "cancel"
std::optional<PointerKind> ParsePointerKind(std::string_view name);

// Finger ids are small non-negative numbers, the lowest free one for a new finger, as phones number
// them (the mouse is finger 0). A Move of a finger that is not down is a hover: it only moves the mouse.
struct PointerEvent {
    int fingerId = 0;
    PointerKind kind = PointerKind::Down;
    Vector2 position{0.0f, 0.0f};  // screen pixels, origin bottom-left

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

struct KeyEvent {
    Key key = Key::Escape;
    bool pressed = true;  // false: released

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class PointerEventQueue {
public:
    void Push(const PointerEvent& event) { m_pointers.push_back(event); }
    void Push(int fingerId, PointerKind kind, Vector2 position) { m_pointers.push_back({fingerId, kind, position}); }
    void Push(const KeyEvent& event) { m_keys.push_back(event); }

    bool Empty() const { return m_pointers.empty() && m_keys.empty(); }
    const std::vector<PointerEvent>& PendingPointers() const { return m_pointers; }
    const std::vector<KeyEvent>& PendingKeys() const { return m_keys; }

    // Moves everything pushed so far into the given lists (replacing their contents) and empties the queue.
    void Take(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys);
    void Clear();

private:
    std::vector<PointerEvent> m_pointers;
    std::vector<KeyEvent> m_keys;
};

}  // namespace Engine
