/*
 * Moves a lighting environment between a preset asset and the engine's global render settings, in
 * both directions. Applying the asset walks its groups, and each group writes its own values;
 * copying goes the other way and overwrites what the preset held. The registrations at the end
 * describe the same fields to the registry, with conditions and ranges as attributes. A new
 * environment value therefore needs a line in the apply, the copy and the registration.
 */
#include "VantorTools/RenderSettings/RenderSettingData.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::RenderSettings {

using Engine::RenderSettings;

// Reaches just the groups that Groups() returns, so a new group has to be added there as well as
// declared. Null entries are skipped.
void RenderSettingData::Apply() {
    for (RenderSettingDataGroup* group : Groups()) {
        if (group) group->Apply();
    }
}

// The target is global state: the last preset applied wins, and nothing here remembers or restores
// the earlier values.
void RenderSettingData::Environment::Apply() {
    // RenderSettings is the engine's class here: the using-declaration above hides the enclosing
    // namespace of the same name. An unset reference is passed on as null, so a preset without a
    // sky material does not keep the previous one by being skipped.
    RenderSettings::SetSkyboxMaterial(skyboxMaterial.Get());
    RenderSettings::SetAmbientMode(ambientMode);
    RenderSettings::SetAmbientSkyColor(ambientSkyColor);
    RenderSettings::SetAmbientEquatorColor(ambientEquatorColor);
    RenderSettings::SetAmbientGroundColor(ambientGroundColor);
    RenderSettings::SetAmbientIntensity(ambientIntensity);
    RenderSettings::SetDefaultReflectionMode(defaultReflectionMode);
    RenderSettings::SetCustomReflection(customReflection.Get());
    RenderSettings::SetDefaultReflectionResolution(defaultReflectionResolution);
    RenderSettings::SetReflectionIntensity(reflectionIntensity);
    RenderSettings::SetReflectionBounces(reflectionBounces);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetFogDensity(fogDensity);
}

// Must read the same values that Apply writes: one left out here would keep its old preset value,
// and the next Apply would push that back over the engine's setting.
void RenderSettingData::Environment::CopyFromLightingPanel() {
    skyboxMaterial = Engine::Ref<Engine::SkyMaterial>(RenderSettings::SkyboxMaterial());
    ambientMode = RenderSettings::AmbientMode();
    ambientSkyColor = RenderSettings::AmbientSkyColor();
    ambientEquatorColor = RenderSettings::AmbientEquatorColor();
    ambientGroundColor = RenderSettings::AmbientGroundColor();
    ambientIntensity = RenderSettings::AmbientIntensity();
    defaultReflectionMode = RenderSettings::DefaultReflectionMode();
    customReflection = Engine::Ref<Engine::Cubemap>(RenderSettings::CustomReflection());
    defaultReflectionResolution = RenderSettings::DefaultReflectionResolution();
    reflectionIntensity = RenderSettings::ReflectionIntensity();
    reflectionBounces = RenderSettings::ReflectionBounces();
    fog = RenderSettings::Fog();
    fogColor = RenderSettings::FogColor();
    fogMode = RenderSettings::FogMode();
    fogStartDistance = RenderSettings::FogStartDistance();
    fogEndDistance = RenderSettings::FogEndDistance();
    fogDensity = RenderSettings::FogDensity();
}

}  // namespace VantorTools::RenderSettings

// Has no fields of its own; it is registered so that Environment can name it as its base.
ENGINE_REGISTER(VantorTools::RenderSettings::RenderSettingData::RenderSettingDataGroup) {}

ENGINE_REGISTER(VantorTools::RenderSettings::RenderSettingData::Environment) {
    using E = VantorTools::RenderSettings::RenderSettingData::Environment;
    // These limits are attributes of the field description. Apply does not clamp, so an intensity
    // of 1.5 set from code reaches the engine as 1.5.
    const Engine::Json fraction = {{"min", 0.0}, {"max", 1.0}};
    const Engine::Json bounces = {{"min", 1}, {"max", 5}};
    type.Base<VantorTools::RenderSettings::RenderSettingData::RenderSettingDataGroup>();
    type.Field("skyboxMaterial", &E::skyboxMaterial);
    type.Field("ambientMode", &E::ambientMode);
    // The conditions follow the ambient mode: Trilight shows the three colours, Flat just this
    // one, and Sky none of them but the intensity. Hidden values are still stored and applied.
    type.Field("ambientSkyColor", &E::ambientSkyColor).Attr("ShowIf", "ambientMode == Trilight || ambientMode == Flat");
    type.Field("ambientEquatorColor", &E::ambientEquatorColor).Attr("ShowIf", "ambientMode == Trilight");
    type.Field("ambientGroundColor", &E::ambientGroundColor).Attr("ShowIf", "ambientMode == Trilight");
    type.Field("ambientIntensity", &E::ambientIntensity).Attr("ShowIf", "ambientMode == Sky");
    type.Field("defaultReflectionMode", &E::defaultReflectionMode);
    type.Field("customReflection", &E::customReflection).Attr("ShowIf", "defaultReflectionMode == Custom");
    type.Field("defaultReflectionResolution", &E::defaultReflectionResolution)
        .Attr("ShowIf", "defaultReflectionMode == Skybox");
    type.Field("reflectionIntensity", &E::reflectionIntensity).Attr("Range", fraction);
    type.Field("reflectionBounces", &E::reflectionBounces).Attr("Range", bounces);
    type.Field("fog", &E::fog);
    type.Field("fogColor", &E::fogColor).Attr("ShowIf", "fog");
    type.Field("fogMode", &E::fogMode).Attr("ShowIf", "fog");
    // Both parts must hold: with fog on and the mode Linear the two distances show and the density
    // does not; with either exponential mode it is the reverse.
    type.Field("fogStartDistance", &E::fogStartDistance).Attr("ShowIf", "fog && fogMode == Linear");
    type.Field("fogEndDistance", &E::fogEndDistance).Attr("ShowIf", "fog && fogMode == Linear");
    type.Field("fogDensity", &E::fogDensity)
        .Attr("ShowIf", "fog && (fogMode == Exponential || fogMode == ExponentialSquared)");
    type.Method("CopyFromLightingPanel", &E::CopyFromLightingPanel);
}

// Groups are registered field by field, not through Groups(), so a further group needs its own
// line here.
ENGINE_REGISTER(VantorTools::RenderSettings::RenderSettingData) {
    type.Base<Engine::Asset>();
    type.Field("environment", &VantorTools::RenderSettings::RenderSettingData::environment);
    type.Method("Apply", &VantorTools::RenderSettings::RenderSettingData::Apply);
}
