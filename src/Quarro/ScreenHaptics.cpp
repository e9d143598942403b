/*
 * Hooks the success haptic onto one button of the win screen and one of the lose screen, both
 * reached through the menu manager on the same object.
 */
#include "Quarro/ScreenHaptics.h"

#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/VibrationManager.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Button.h"

namespace Quarro {

namespace {

void AddSuccessHaptic(Engine::Button* button, const Engine::Object* owner) {
    if (!button) return;
    button->OnClick().AddListener(
        [] {
            // Looked up at each click, so the manager may appear after the subscription; while
            // there is none, the click plays no haptic.
            if (VibrationManager* vibration = VibrationManager::Instance())
                vibration->Vibrate(Engine::HapticPreset::Success);
        },
        owner);
}

}  // namespace

void ScreenHaptics::Awake() {
    const auto* menus = Owner().GetComponent<VantorTools::Menus::MenuManager>();
    if (!menus) {
        Engine::Log::Warning("[ScreenHaptics] " + Owner().Name() + " has no menu manager: its buttons play no haptic");
        return;
    }
    // Each screen is optional, and so is its button: a missing one leaves the other's haptic in
    // place.
    if (const ::Menus::WinMenu* win = menus->menuList.WinMenu()) AddSuccessHaptic(win->NextButton(), this);
    if (const ::Menus::LoseMenu* lose = menus->menuList.LoseMenu()) AddSuccessHaptic(lose->RestartButton(), this);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::ScreenHaptics) {}
