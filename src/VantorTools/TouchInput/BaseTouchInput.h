#pragma once
#include "VantorTools/TouchInput/FingerTouch.h"
#include "VantorTools/TouchInput/SwipeInfo.h"
#include "engine/Core/Component.h"

namespace VantorTools::TouchInput {

// Base of components that react to touch gestures: while enabled, its five handlers hear the touch
// manager's down, held, up, tap and swipe events; a subclass only writes the handlers.
class BaseTouchInput : public Engine::Component {
protected:
    // A subclass that overrides these calls them, or it loses its subscriptions.
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnDown(const FingerTouch& finger) = 0;
    virtual void OnHeld(const FingerTouch& finger) = 0;
    virtual void OnUp(const FingerTouch& finger) = 0;
    virtual void OnTap(const FingerTouch& finger) = 0;
    virtual void OnSwipe(const SwipeInfo& swipe) = 0;
};

}  // namespace VantorTools::TouchInput
