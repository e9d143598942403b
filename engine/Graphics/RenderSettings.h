#pragma once
// The look of the world around the objects: ambient light, reflections, fog and the sky gradient. Process-wide,
// like the screen; a scene sets them through its SceneRenderSettings, render presets through the setters.
// Colours are blended as they are written (the game is lit in gamma space, as phone games usually are).
#include "engine/Core/Ref.h"
#include "engine/Graphics/SkyMaterial.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"

namespace Engine {

// Flat: the sky colour everywhere. Trilight: sky, equator and ground colours by where a surface faces.
// Sky: the same from the sky gradient's top, horizon and bottom colours. The values are the ones level
// tools and presets exchange.
enum class AmbientMode { Sky = 0, Trilight = 1, Flat = 3 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Where reflections come from: the sky, or a cube map of one's own.
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

struct RenderEnvironment {
    // Setting a material also paints the sky with its colours; none keeps the colours as they are. Setting
    // a sky colour on its own leaves the sky without a material.
    Ref<SkyMaterial> skyboxMaterial;
    AmbientMode ambientMode = AmbientMode::Trilight;
    Color ambientSkyColor{0.66f, 0.72f, 0.82f, 1.0f};
    Color ambientEquatorColor{0.58f, 0.57f, 0.56f, 1.0f};
    Color ambientGroundColor{0.44f, 0.38f, 0.34f, 1.0f};
    float ambientIntensity = 1.0f;

    // Kept for the presets that carry them; the renderer draws no reflections yet.
    DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    Ref<Cubemap> customReflection;
    int defaultReflectionResolution = 128;
    float reflectionIntensity = 1.0f;
    int reflectionBounces = 1;

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.86f, 0.91f, 0.96f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    Color skyTopColor{0.42f, 0.66f, 0.92f, 1.0f};
    Color skyHorizonColor{0.86f, 0.91f, 0.96f, 1.0f};
    Color skyBottomColor{0.93f, 0.84f, 0.72f, 1.0f};
};

class RenderSettings {
public:
    // Shape of the sky gradient: how quickly it leaves the horizon colour above and below the horizon.
    static constexpr float SkyUpperExponent = 0.6f;
    static constexpr float SkyLowerExponent = 1.0f;

    static const RenderEnvironment& Current();
    static void Apply(const RenderEnvironment& environment);
    static void ResetToDefaults();

    static SkyMaterial* SkyboxMaterial();
    // Also copies the material's colours into the sky gradient.
    static void SetSkyboxMaterial(SkyMaterial* material);

    static Engine::AmbientMode AmbientMode();
    static void SetAmbientMode(Engine::AmbientMode mode);
    static Color AmbientSkyColor();
    static void SetAmbientSkyColor(const Color& color);
    static Color AmbientEquatorColor();
    static void SetAmbientEquatorColor(const Color& color);
    static Color AmbientGroundColor();
    static void SetAmbientGroundColor(const Color& color);
    // The flat ambient colour: the same as the sky colour.
    static Color AmbientLight() { return AmbientSkyColor(); }
    static void SetAmbientLight(const Color& color) { SetAmbientSkyColor(color); }
    static float AmbientIntensity();
    static void SetAmbientIntensity(float intensity);

    static Engine::DefaultReflectionMode DefaultReflectionMode();
    static void SetDefaultReflectionMode(Engine::DefaultReflectionMode mode);
    static Cubemap* CustomReflection();
    static void SetCustomReflection(Cubemap* cubemap);
    static int DefaultReflectionResolution();
    static void SetDefaultReflectionResolution(int pixels);
    // Clamped to 0..1.
    static float ReflectionIntensity();
    static void SetReflectionIntensity(float intensity);
    // Clamped to 1..5.
    static int ReflectionBounces();
    static void SetReflectionBounces(int bounces);

    static bool Fog();
    static void SetFog(bool enabled);
    static Engine::FogMode FogMode();
    static void SetFogMode(Engine::FogMode mode);
    static Color FogColor();
    static void SetFogColor(const Color& color);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);

    static Color SkyTopColor();
    static void SetSkyTopColor(const Color& color);
    static Color SkyHorizonColor();
    static void SetSkyHorizonColor(const Color& color);
    static Color SkyBottomColor();
    static void SetSkyBottomColor(const Color& color);

    // What the renderer computes per pixel, here for code and tests: the ambient light on a surface facing
    // `normal` (unit length), how much of a surface `distance` away still shows through the fog (1 = all of
    // it; always 1 without fog), and the sky seen along `direction` (unit length).
    static Color AmbientAt(const Vector3& normal);
    static float FogVisibility(float distance);
    static Color SkyColorAt(const Vector3& direction);
};

}  // namespace Engine
