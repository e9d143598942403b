/*
 * Derives the light's direction from its transform on every call and registers colour and
 * intensity as reflected fields.
 */
#include "engine/Graphics/Light.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

Vector3 Light::Direction() const { return Normalized(GetTransform().Forward()); }

}  // namespace Engine

ENGINE_REGISTER(Engine::Light) {
    type.Field("m_color", &Engine::Light::m_color);
    type.Field("m_intensity", &Engine::Light::m_intensity);
}
