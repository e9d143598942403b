#pragma once
#include "engine/Math/Vector.h"

namespace VantorTools::TouchInput {

// Two-finger pinch and turn from the frame's first two touches. The results of the last calculation are
// class-wide, read by the touch manager right after it asks for them.
class PinchDetector {
public:
    static constexpr float pinchTurnRatio = 1.5707964f;  // pi / 2
    static constexpr float minTurnAngle = 0.1f;
    static constexpr float pinchRatio = 1.0f;
    static constexpr float minPinchDistance = 0.1f;
    static constexpr float panRatio = 1.0f;
    static constexpr float minPanDistance = 0.1f;
    static constexpr float minSwipeDistance = 0.1f;

    inline static float turnAngleDelta = 0.0f;
    inline static float turnAngle = 0.0f;
    inline static float pinchDistanceDelta = 0.0f;
    inline static float pinchDistance = 0.0f;

    static void CalculatePinch();
    // Back to no pinch, where each runtime starts.
    static void ResetResults();
    // Direction from pos1 to pos2 in degrees, counter-clockwise from +x, 0 to 360.
    static float Angle(Engine::Vector2 pos1, Engine::Vector2 pos2);
};

}  // namespace VantorTools::TouchInput
