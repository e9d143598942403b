#pragma once
#include "engine/Assets/Asset.h"
#include "engine/Math/Rect.h"

namespace VantorTools::TouchInput {

// The touch manager's tuning, edited as a data asset. Distances marked as fractions are of the screen.
class TouchManagerSettings : public Engine::Asset {
public:
    // Touch screen area
    bool useRectZone = true;
    bool touchZoneInverse = false;
    Engine::Rect touchRectArea{0.0f, 0.0f, 1.0f, 1.0f};

    // Multiple touch
    int MaxSimultaneousTouch = 1;
    bool overrideDoubleTouchMode = true;

    // Interaction mode options
    bool useTwoFingerTouch = false;
    bool useMoveType = false;
    float moveTypeSensitivity = 0.5f;
    bool useDragRestriction = false;
    float dragTreshold = 0.1f;
    float TapTreshold = 0.1f;

    // Swipe options
    float swipeMaxDuration = 1.0f;
    float swipeMinLength = 500.0f;
};

}  // namespace VantorTools::TouchInput
