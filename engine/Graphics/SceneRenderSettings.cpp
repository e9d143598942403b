/*
 * Registers the scene's whole render environment as one reflected field.
 */
#include "engine/Graphics/SceneRenderSettings.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Engine::SceneRenderSettings) {
    type.Field("m_environment", &Engine::SceneRenderSettings::m_environment);
}
