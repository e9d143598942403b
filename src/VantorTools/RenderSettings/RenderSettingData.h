#pragma once
// A render setting preset: a whole lighting environment (sky, ambient light, reflections, fog) kept as a data
// asset, so that each level can switch the world to its own look. The preset is made of setting groups;
// the environment is the only one today.
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Core/Ref.h"
#include "engine/Graphics/RenderSettings.h"
#include "engine/Graphics/SkyMaterial.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::RenderSettings {

class RenderSettingData : public Engine::Asset {
public:
    class RenderSettingDataGroup {
    public:
        virtual ~RenderSettingDataGroup() = default;
        virtual void Apply() = 0;
    };

    // The values of the engine's scene lighting environment, in the order they are written.
    class Environment : public RenderSettingDataGroup {
    public:
        Engine::Ref<Engine::SkyMaterial> skyboxMaterial;
        Engine::AmbientMode ambientMode = Engine::AmbientMode::Trilight;
        Engine::Color ambientSkyColor{0.66f, 0.72f, 0.82f, 1.0f};
        Engine::Color ambientEquatorColor{0.58f, 0.57f, 0.56f, 1.0f};
        Engine::Color ambientGroundColor{0.44f, 0.38f, 0.34f, 1.0f};
        float ambientIntensity = 1.0f;
        Engine::DefaultReflectionMode defaultReflectionMode = Engine::DefaultReflectionMode::Skybox;
        Engine::Ref<Engine::Cubemap> customReflection;
        int defaultReflectionResolution = 128;
        float reflectionIntensity = 1.0f;
        int reflectionBounces = 1;
        bool fog = false;
        Engine::Color fogColor{0.86f, 0.91f, 0.96f, 1.0f};
        Engine::FogMode fogMode = Engine::FogMode::ExponentialSquared;
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;
        float fogDensity = 0.01f;

        // Writes all seventeen values whatever the modes; the modes decide which ones the engine uses.
        void Apply() override;
        // The reverse: the engine's current environment into this preset.
        void CopyFromLightingPanel();
    };

    Environment environment;

    // Applies every setting group, in declaration order.
    void Apply();
    std::vector<RenderSettingDataGroup*> Groups() { return {&environment}; }

private:
    ENGINE_REFLECTABLE();
};

}  // namespace VantorTools::RenderSettings
