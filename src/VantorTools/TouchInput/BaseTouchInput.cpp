/*
 * Ties a component's five touch handlers to the touch manager's events for as long as it is
 * enabled.
 */
#include "VantorTools/TouchInput/BaseTouchInput.h"

#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::TouchInput {

void BaseTouchInput::OnEnable() {
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    manager.OnTouchDown.Add(this, &BaseTouchInput::OnDown);
    manager.OnTouchUp.Add(this, &BaseTouchInput::OnUp);
    manager.OnTap.Add(this, &BaseTouchInput::OnTap);
    manager.OnTouchHeld.Add(this, &BaseTouchInput::OnHeld);
    manager.onSwipe.Add(this, &BaseTouchInput::OnSwipe);
}

// Each Remove names the same object and method as its Add in OnEnable, so the two lists must
// change together. With no manager left, there is nothing to unsubscribe from.
void BaseTouchInput::OnDisable() {
    TouchManager* manager = TouchInputHandler::ExistingTouchManager();
    if (!manager) return;
    manager->OnTouchDown.Remove(this, &BaseTouchInput::OnDown);
    manager->OnTouchHeld.Remove(this, &BaseTouchInput::OnHeld);
    manager->OnTap.Remove(this, &BaseTouchInput::OnTap);
    manager->OnTouchUp.Remove(this, &BaseTouchInput::OnUp);
    manager->onSwipe.Remove(this, &BaseTouchInput::OnSwipe);
}

}  // namespace VantorTools::TouchInput

ENGINE_REGISTER(VantorTools::TouchInput::BaseTouchInput) {}
