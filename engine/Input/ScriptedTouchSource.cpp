/*
 * Collects scripted pointer and key events in one list, each with the frame it is due, and pushes
 * the due ones into the queue when the service asks. Frame 0 is due at once, since no frame number
 * is below it.
 */
#include "engine/Input/ScriptedTouchSource.h"

#include <vector>

namespace Engine {

void ScriptedTouchSource::Tap(int fingerId, Vector2 position) {
    Down(fingerId, position);
    Up(fingerId, position);
}

void ScriptedTouchSource::PressKey(Key key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedTouchSource::Schedule(std::uint64_t frame, const PointerEvent& event) {
    // Recorded when scheduled, not when sent: an Up without a position that follows a MoveAt for a
    // later frame already uses that move's position.
    m_lastPositions[event.fingerId] = event.position;
    Insert(frame, event);
}

void ScriptedTouchSource::Schedule(std::uint64_t frame, const KeyEvent& event) { Insert(frame, event); }

void ScriptedTouchSource::Insert(std::uint64_t frame, std::variant<PointerEvent, KeyEvent> event) {
    m_pending.push_back(Pending{frame, std::move(event)});
}

Vector2 ScriptedTouchSource::LastPosition(int fingerId) const {
    const auto it = m_lastPositions.find(fingerId);
    return it == m_lastPositions.end() ? Vector2(0.0f, 0.0f) : it->second;
}

void ScriptedTouchSource::Produce(std::uint64_t frame, PointerEventQueue& queue) {
    // Due events go out in the order they were given, whatever frames they were given for.
    std::size_t kept = 0;
    // Sends due events and closes the gaps in one pass. With frames 5, 9, 3 pending at frame 5,
    // the first and third go out and 9 moves to index 0.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Pending& pending = m_pending[i];
        if (pending.frame > frame) {
            if (kept != i) m_pending[kept] = std::move(pending);
            ++kept;
        } else if (const auto* pointer = std::get_if<PointerEvent>(&pending.event)) {
            queue.Push(*pointer);
        } else {
            queue.Push(std::get<KeyEvent>(pending.event));
        }
    }
    m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(kept), m_pending.end());
}

}  // namespace Engine
