/*
 * Passes the preset's values on to the engine, at start or whenever Apply is called, which the
 * registry also offers by name.
 */
#include "VantorTools/RenderSettings/RenderSetting.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::RenderSettings {

void RenderSetting::Apply() {
    Engine::Log::Info("RenderSetting.Apply()");
    if (RenderSettingData* data = renderSettingsData.Get()) data->Apply();
}

void RenderSetting::Start() {
    if (applyAtStart) Apply();
}

}  // namespace VantorTools::RenderSettings

ENGINE_REGISTER(VantorTools::RenderSettings::RenderSetting) {
    using R = VantorTools::RenderSettings::RenderSetting;
    // True by default; when false, the preset waits for an explicit Apply.
    type.Field("applyAtStart", &R::applyAtStart);
    type.Field("renderSettingsData", &R::renderSettingsData);
    type.Method("Apply", &R::Apply);
}
