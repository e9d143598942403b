#pragma once
#include "engine/Math/Vector.h"

namespace VantorTools::TouchInput {

// What the touch manager knows of one finger, from the frame it touched down to its release. The same
// record is handed to every event of that touch; copy it to keep it past the event.
struct FingerTouch {
    int id = -1;                            // the platform's finger id
    Engine::Vector2 current{0.0f, 0.0f};    // pixels, origin bottom-left
    Engine::Vector2 previous{0.0f, 0.0f};   // position at the previous frame
    Engine::Vector2 start{0.0f, 0.0f};      // where the touch began
    float holdDuration = 0.0f;              // seconds over the frames the finger was reported held
    bool isOverUI = false;

    Engine::Vector2 delta() const { return current - previous; }
    Engine::Vector2 diff() const { return current - start; }
};

}  // namespace VantorTools::TouchInput
