#pragma once
// The one door to haptic feedback; plays a preset only while the player's switch is on.
#include "PrefsProperty/Bool.h"
#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "engine/Services/Haptics.h"

namespace Quarro {

class VibrationManager final : public VantorTools::Core::DesignPatterns::Singleton<VibrationManager> {
public:
    static constexpr const char* VIBRATION_PARAM = "VibrationEnabled";

    bool IsEnableInSettings() const { return m_vibrationEnabled.Value(); }
    void Vibrate(Engine::HapticPreset hapticType);
    void SwitchVibration();

    // For a settings toggle that follows the switch.
    PrefsProperty::Bool& VibrationEnabled() { return m_vibrationEnabled; }

    // Tells the switch's listeners the stored state.
    void Start() override;

private:
    PrefsProperty::Bool m_vibrationEnabled{VIBRATION_PARAM, true};
};

}  // namespace Quarro
