#pragma once
#include <memory>

#include "engine/Math/Vector.h"

namespace VantorTools::TouchInput {

// What the touch manager knows of one finger, from the frame it touched down to its release. One record is
// made when the touch begins and the same one is handed to every event of that touch, updated frame by
// frame; a handler that wants it past its event keeps it with Keep() and sees it change while the finger is
// down. A copy is a snapshot of the moment.
struct FingerTouch : std::enable_shared_from_this<FingerTouch> {
    FingerTouch() = default;

    int id = -1;                           // the platform's finger id
    Engine::Vector2 current{0.0f, 0.0f};   // pixels, origin bottom-left
    Engine::Vector2 previous{0.0f, 0.0f};  // position at the previous frame
    Engine::Vector2 start{0.0f, 0.0f};     // where the touch began
    float holdDuration = 0.0f;             // seconds over the frames the finger was reported held
    bool isOverUI = false;

    Engine::Vector2 delta() const { return current - previous; }
    Engine::Vector2 diff() const { return current - start; }

    // The live record, shared with the manager; none for a record the manager did not make (a copy).
    std::shared_ptr<const FingerTouch> Keep() const { return weak_from_this().lock(); }
};

}  // namespace VantorTools::TouchInput
