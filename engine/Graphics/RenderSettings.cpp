/*
 * Holds one render environment per runtime and evaluates it for ambient light, fog and sky.
 * Getters and setters all reach it through State(), and several setters limit their value before
 * storing it. The sky material and the sky gradient are linked: setting a material overwrites the
 * gradient, and setting a gradient colour drops the material. AmbientAt, FogVisibility and
 * SkyColorAt only read the environment, so they reflect whatever was set last.
 */
#include "engine/Graphics/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {

struct EnvironmentState final : RuntimeService {
    RenderEnvironment environment;
};

// Returns a reference into the current runtime's service, so setters write straight to the shared
// environment.
RenderEnvironment& State() { return Runtime::Current().Service<EnvironmentState>().environment; }

// The weight t is not clamped here; SkyColorAt passes only values from 0 to 1.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is left alone, so intensity changes brightness but not opacity.
Color Scaled(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// The weights add up to 1, and up and down are never both above zero: y = 0.25 takes 0.25 of up
// and 0.75 of side. Expects y within -1..1, as the side weight would turn negative beyond that;
// AmbientAt clamps it first.
Color ByFacing(const Color& up, const Color& side, const Color& down, float y) {
    const float upWeight = std::max(y, 0.0f);
    const float downWeight = std::max(-y, 0.0f);
    const float sideWeight = 1.0f - upWeight - downWeight;
    return {up.r * upWeight + side.r * sideWeight + down.r * downWeight,
            up.g * upWeight + side.g * sideWeight + down.g * downWeight,
            up.b * upWeight + side.b * sideWeight + down.b * downWeight, 1.0f};
}

// Negative numbers, NaN and both infinities all become 0.
float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

}  // namespace

// The reference is to the live environment, so it shows later changes; copy it to keep a snapshot.
const RenderEnvironment& RenderSettings::Current() { return State(); }
// Replaces every setting at once and stores the values as given; the limits in the individual
// setters are not applied here.
void RenderSettings::Apply(const RenderEnvironment& environment) { State() = environment; }
void RenderSettings::ResetToDefaults() { State() = RenderEnvironment{}; }

SkyMaterial* RenderSettings::SkyboxMaterial() { return State().skyboxMaterial.Get(); }
// Writes the gradient colours directly, because SetSkyTopColor and its siblings would clear the
// material just stored. Null removes the material and leaves the gradient as it was.
void RenderSettings::SetSkyboxMaterial(SkyMaterial* material) {
    State().skyboxMaterial = Ref<SkyMaterial>(material);
    if (!material) return;
    State().skyTopColor = material->topColor;
    State().skyHorizonColor = material->horizonColor;
    State().skyBottomColor = material->bottomColor;
}

AmbientMode RenderSettings::AmbientMode() { return State().ambientMode; }
// Inside the class, AmbientMode names the getter, so the enum needs its Engine:: prefix. The same
// holds for the reflection and fog modes.
void RenderSettings::SetAmbientMode(Engine::AmbientMode mode) { State().ambientMode = mode; }
Color RenderSettings::AmbientSkyColor() { return State().ambientSkyColor; }
void RenderSettings::SetAmbientSkyColor(const Color& color) { State().ambientSkyColor = color; }
Color RenderSettings::AmbientEquatorColor() { return State().ambientEquatorColor; }
void RenderSettings::SetAmbientEquatorColor(const Color& color) { State().ambientEquatorColor = color; }
Color RenderSettings::AmbientGroundColor() { return State().ambientGroundColor; }
void RenderSettings::SetAmbientGroundColor(const Color& color) { State().ambientGroundColor = color; }
float RenderSettings::AmbientIntensity() { return State().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { State().ambientIntensity = NonNegative(intensity); }

DefaultReflectionMode RenderSettings::DefaultReflectionMode() { return State().defaultReflectionMode; }
void RenderSettings::SetDefaultReflectionMode(Engine::DefaultReflectionMode mode) {
    State().defaultReflectionMode = mode;
}
Cubemap* RenderSettings::CustomReflection() { return State().customReflection.Get(); }
void RenderSettings::SetCustomReflection(Cubemap* cubemap) { State().customReflection = Ref<Cubemap>(cubemap); }
int RenderSettings::DefaultReflectionResolution() { return State().defaultReflectionResolution; }
void RenderSettings::SetDefaultReflectionResolution(int pixels) {
    // At least one pixel, so zero and negative sizes become 1.
    State().defaultReflectionResolution = std::max(pixels, 1);
}
float RenderSettings::ReflectionIntensity() { return State().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float intensity) {
    // NaN would pass through clamp unchanged, so finiteness is tested first. Infinity therefore
    // gives 0, not 1.
    State().reflectionIntensity = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
}
int RenderSettings::ReflectionBounces() { return State().reflectionBounces; }
void RenderSettings::SetReflectionBounces(int bounces) { State().reflectionBounces = std::clamp(bounces, 1, 5); }

bool RenderSettings::Fog() { return State().fog; }
void RenderSettings::SetFog(bool enabled) { State().fog = enabled; }
FogMode RenderSettings::FogMode() { return State().fogMode; }
void RenderSettings::SetFogMode(Engine::FogMode mode) { State().fogMode = mode; }
Color RenderSettings::FogColor() { return State().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { State().fogColor = color; }
float RenderSettings::FogDensity() { return State().fogDensity; }
// A negative density would turn the decay in FogVisibility's exponential mode into growth.
void RenderSettings::SetFogDensity(float density) { State().fogDensity = NonNegative(density); }
float RenderSettings::FogStartDistance() { return State().fogStartDistance; }
// Start and end are stored without being compared, so either can be set first; FogVisibility copes
// with an end that is not beyond the start.
void RenderSettings::SetFogStartDistance(float distance) { State().fogStartDistance = distance; }
float RenderSettings::FogEndDistance() { return State().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float distance) { State().fogEndDistance = distance; }

Color RenderSettings::SkyTopColor() { return State().skyTopColor; }
// A colour set by hand no longer comes from the material, so the material is released. The horizon
// and bottom setters do the same.
void RenderSettings::SetSkyTopColor(const Color& color) {
    State().skyTopColor = color;
    State().skyboxMaterial = {};
}
Color RenderSettings::SkyHorizonColor() { return State().skyHorizonColor; }
void RenderSettings::SetSkyHorizonColor(const Color& color) {
    State().skyHorizonColor = color;
    State().skyboxMaterial = {};
}
Color RenderSettings::SkyBottomColor() { return State().skyBottomColor; }
void RenderSettings::SetSkyBottomColor(const Color& color) {
    State().skyBottomColor = color;
    State().skyboxMaterial = {};
}

Color RenderSettings::AmbientAt(const Vector3& normal) {
    const RenderEnvironment& e = State();
    const float y = std::clamp(normal.y, -1.0f, 1.0f);
    // The sky colour is the starting value because Flat uses it unchanged.
    Color ambient = e.ambientSkyColor;
    switch (e.ambientMode) {
        case Engine::AmbientMode::Flat: break;
        case Engine::AmbientMode::Trilight:
            // With the default colours, a normal with y = 0.5 gets a red of 0.66 * 0.5 + 0.58 *
            // 0.5 = 0.62.
            ambient = ByFacing(e.ambientSkyColor, e.ambientEquatorColor, e.ambientGroundColor, y);
            break;
        // The gradient colours are weighted linearly by y here, without the exponents SkyColorAt
        // applies.
        case Engine::AmbientMode::Sky: ambient = ByFacing(e.skyTopColor, e.skyHorizonColor, e.skyBottomColor, y); break;
    }
    return Scaled(ambient.WithAlpha(1.0f), e.ambientIntensity);
}

float RenderSettings::FogVisibility(float distance) {
    const RenderEnvironment& e = State();
    if (!e.fog) return 1.0f;
    // A negative distance counts as zero.
    const float d = std::max(distance, 0.0f);
    float visibility = 1.0f;
    switch (e.fogMode) {
        case Engine::FogMode::Linear: {
            const float span = e.fogEndDistance - e.fogStartDistance;
            // With start 0 and end 300, a distance of 75 leaves 225 / 300 = 0.75. If the end is
            // not beyond the start, dividing by the span would fail or flip the ramp, so the fog
            // becomes a hard edge at the end distance.
            visibility = span > 0.0f ? (e.fogEndDistance - d) / span : (d < e.fogEndDistance ? 1.0f : 0.0f);
            break;
        }
        // A density of 0.01 leaves exp(-1) = 0.37 at distance 100.
        case Engine::FogMode::Exponential: visibility = std::exp(-e.fogDensity * d); break;
        case Engine::FogMode::ExponentialSquared: {
            const float x = e.fogDensity * d;
            // Squaring keeps near objects clearer: with density 0.01, distance 50 leaves 0.78
            // against 0.61 in the plain exponential mode, and both meet at 0.37 at distance 100.
            visibility = std::exp(-x * x);
            break;
        }
    }
    // The linear ramp exceeds 1 before the start distance and drops below 0 past the end, so it
    // needs this limit.
    return std::clamp(visibility, 0.0f, 1.0f);
}

Color RenderSettings::SkyColorAt(const Vector3& direction) {
    const RenderEnvironment& e = State();
    const float y = std::clamp(direction.y, -1.0f, 1.0f);
    // At y = 0 both branches give the horizon colour, so the halves meet without a seam. An
    // exponent below 1 leaves the horizon quickly: y = 0.25 is already 0.44 of the way to the top
    // colour.
    if (y >= 0.0f) return Mix(e.skyHorizonColor, e.skyTopColor, std::pow(y, SkyUpperExponent));
    // The sign is flipped because pow of a negative base with a fractional exponent is NaN. With
    // exponent 1 the blend is linear, so y = -0.25 gives 0.25.
    return Mix(e.skyHorizonColor, e.skyBottomColor, std::pow(-y, SkyLowerExponent));
}

}  // namespace Engine

// These numbers repeat the enum's declared values and must change with them; AmbientMode has no 2.
ENGINE_REGISTER_ENUM(Engine::AmbientMode, {"Sky", 0}, {"Trilight", 1}, {"Flat", 3})
ENGINE_REGISTER_ENUM(Engine::FogMode, {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3})
ENGINE_REGISTER_ENUM(Engine::DefaultReflectionMode, {"Skybox", 0}, {"Custom", 1})

ENGINE_REGISTER(Engine::RenderEnvironment) {
    using E = Engine::RenderEnvironment;
    // The registered name is a separate string, so renaming a member does not rename the field.
    type.Field("skyboxMaterial", &E::skyboxMaterial);
    type.Field("ambientMode", &E::ambientMode);
    type.Field("ambientSkyColor", &E::ambientSkyColor);
    type.Field("ambientEquatorColor", &E::ambientEquatorColor);
    type.Field("ambientGroundColor", &E::ambientGroundColor);
    type.Field("ambientIntensity", &E::ambientIntensity);
    type.Field("defaultReflectionMode", &E::defaultReflectionMode);
    type.Field("customReflection", &E::customReflection);
    type.Field("defaultReflectionResolution", &E::defaultReflectionResolution);
    type.Field("reflectionIntensity", &E::reflectionIntensity);
    type.Field("reflectionBounces", &E::reflectionBounces);
    type.Field("fog", &E::fog);
    type.Field("fogMode", &E::fogMode);
    type.Field("fogColor", &E::fogColor);
    type.Field("fogDensity", &E::fogDensity);
    type.Field("fogStartDistance", &E::fogStartDistance);
    type.Field("fogEndDistance", &E::fogEndDistance);
    type.Field("skyTopColor", &E::skyTopColor);
    type.Field("skyHorizonColor", &E::skyHorizonColor);
    type.Field("skyBottomColor", &E::skyBottomColor);
}
