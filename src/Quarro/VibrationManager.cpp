/*
 * Plays haptic presets on request, but only while the player's vibration setting is on; the switch
 * flips that setting and does nothing else.
 */
#include "Quarro/VibrationManager.h"

#include "engine/Reflection/Registration.h"

namespace Quarro {

void VibrationManager::Vibrate(Engine::HapticPreset hapticType) {
    // The setting is read on each call, so a switch counts from the very next vibration.
    if (!IsEnableInSettings()) return;
    Engine::Haptics::Play(hapticType, false, false, Engine::Haptics::kAllControllers);
}

void VibrationManager::SwitchVibration() { m_vibrationEnabled.Value(!m_vibrationEnabled.Value()); }

// Fires the setting's events once at the start, without flipping its value.
void VibrationManager::Start() { m_vibrationEnabled.TriggerEvents(); }

}  // namespace Quarro

ENGINE_REGISTER_ENUM(Engine::HapticPreset, {"Selection", 0}, {"Success", 1}, {"Warning", 2}, {"Failure", 3},
                     {"LightImpact", 4}, {"MediumImpact", 5}, {"HeavyImpact", 6}, {"RigidImpact", 7}, {"SoftImpact", 8},
                     {"None", 9})

ENGINE_REGISTER(Quarro::VibrationManager) {
    using V = Quarro::VibrationManager;
    type.Method("Vibrate", &V::Vibrate, {"hapticType"});
    type.Method("SwitchVibration", &V::SwitchVibration);
    type.Method("IsEnableInSettings", &V::IsEnableInSettings);
}
