#pragma once
// A scene's ambient light, fog and sky: applied to the render settings when the scene's objects awake.
#include "engine/Core/Component.h"
#include "engine/Graphics/RenderSettings.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class SceneRenderSettings final : public Component {
    ENGINE_REFLECTABLE();

public:
    // Before the scene's other objects, so that what they read in Awake is the scene's.
    static constexpr int ExecutionOrder = -2000;

    const RenderEnvironment& Environment() const { return m_environment; }
    void SetEnvironment(const RenderEnvironment& environment) { m_environment = environment; }
    void Apply() const { RenderSettings::Apply(m_environment); }

    void Awake() override { Apply(); }

private:
    RenderEnvironment m_environment;
};

}  // namespace Engine
