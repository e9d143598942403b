#pragma once
// Touches made by code: tests and the autoplay bot. Each call either takes effect in the next frame's input
// phase, or is scheduled for the input phase of a given runtime frame (Time::FrameCount()); an event
// scheduled for a frame that has already passed goes out in the next one. Events due in the same frame go
// out in the order they were given, so Down then Up in one frame is a tap.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Input/InputSource.h"

namespace Engine {

class ScriptedTouchSource final : public InputSource {
public:
    void Down(int fingerId, Vector2 position) { Schedule(0, {fingerId, PointerKind::Down, position}); }
    void Move(int fingerId, Vector2 position) { Schedule(0, {fingerId, PointerKind::Move, position}); }
    void Up(int fingerId, Vector2 position) { Schedule(0, {fingerId, PointerKind::Up, position}); }
    void Up(int fingerId) { Schedule(0, {fingerId, PointerKind::Up, LastPosition(fingerId)}); }
    void Cancel(int fingerId) { Schedule(0, {fingerId, PointerKind::Cancel, LastPosition(fingerId)}); }
    // Down and up within one frame.
    void Tap(int fingerId, Vector2 position);

    void DownAt(std::uint64_t frame, int fingerId, Vector2 position) {
        Schedule(frame, {fingerId, PointerKind::Down, position});
    }
    void MoveAt(std::uint64_t frame, int fingerId, Vector2 position) {
        Schedule(frame, {fingerId, PointerKind::Move, position});
    }
    void UpAt(std::uint64_t frame, int fingerId, Vector2 position) {
        Schedule(frame, {fingerId, PointerKind::Up, position});
    }
    void CancelAt(std::uint64_t frame, int fingerId, Vector2 position) {
        Schedule(frame, {fingerId, PointerKind::Cancel, position});
    }

    void KeyDown(Key key) { Schedule(0, KeyEvent{key, true}); }
    void KeyUp(Key key) { Schedule(0, KeyEvent{key, false}); }
    void PressKey(Key key);  // down and up within one frame

    // Frame 0 means the next input phase.
    void Schedule(std::uint64_t frame, const PointerEvent& event);
    void Schedule(std::uint64_t frame, const KeyEvent& event);

    std::size_t PendingCount() const { return m_pending.size(); }
    void Clear() { m_pending.clear(); }

    void Produce(std::uint64_t frame, PointerEventQueue& queue) override;

private:
    struct Pending {
        std::uint64_t frame;
        std::variant<PointerEvent, KeyEvent> event;
    };

    void Insert(std::uint64_t frame, std::variant<PointerEvent, KeyEvent> event);
    Vector2 LastPosition(int fingerId) const;

    std::vector<Pending> m_pending;  // in scheduling order
    std::unordered_map<int, Vector2> m_lastPositions;
};

}  // namespace Engine
