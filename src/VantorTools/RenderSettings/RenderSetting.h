#pragma once
// Applies a render setting preset when its scene starts (or when asked).
#include "VantorTools/RenderSettings/RenderSettingData.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::RenderSettings {

class RenderSetting : public Engine::Component {
public:
    bool applyAtStart = true;
    Engine::Ref<RenderSettingData> renderSettingsData;

    // Logs the call; without a preset nothing changes.
    void Apply();

    void Start() override;

private:
    ENGINE_REFLECTABLE();
};

}  // namespace VantorTools::RenderSettings
