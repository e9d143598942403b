#pragma once
// One finger in the frame's touch list, as a touch screen reports it. Positions are screen pixels,
// origin at the bottom-left corner, y upward; times are unscaled seconds.
#include <string_view>

#include "engine/Math/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{0.0f, 0.0f};
    Vector2 deltaPosition{0.0f, 0.0f};  // since the previous frame; zero in the frame the touch began
    float deltaTime = 0.0f;             // since the finger last began or moved; zero in the frame it began
    int tapCount = 0;                   // 1 for a first tap, 2 for a double tap, ...
    TouchPhase phase = TouchPhase::Began;

    friend bool operator==(const Touch&, const Touch&) = default;
};

std::string_view TouchPhaseName(TouchPhase phase);

}  // namespace Engine
