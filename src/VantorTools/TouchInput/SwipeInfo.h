#pragma once
#include <cstdint>

#include "engine/Math/Vector.h"

namespace VantorTools::TouchInput {

// The one swipe tracker of the touch manager, reused for every touch: started at touch down, ended at
// release, or cancelled when it ran out of time.
struct SwipeInfo {
    enum class Direction : std::int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

    int id = 0;
    Engine::Vector2 start{0.0f, 0.0f};
    Engine::Vector2 end{0.0f, 0.0f};
    float angle = 0.0f;   // degrees clockwise from screen-up, 0 to 360
    float length = 0.0f;  // pixels
    Direction direction = Direction::UP;
    bool started = false;
    bool ended = false;
    bool cancelled = false;

    void Start(int fingerId, Engine::Vector2 pos);
    void End(Engine::Vector2 pos);
    void Cancel();
    // Direction of end - start, clockwise from screen-up.
    float Angle() const;
    float Length() const;

    static Direction DirectionOf(float angleDegrees);
};

}  // namespace VantorTools::TouchInput
