#pragma once
// A directional light shining along its transform's forward. The renderer lights the scene with the first
// enabled light on an active object; without one, only the ambient light remains.
#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class Light final : public Component {
    ENGINE_REFLECTABLE();

public:
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity < 0.0f ? 0.0f : intensity; }
    // The direction the light travels in (world space, unit length).
    Vector3 Direction() const;

private:
    Color m_color{1.0f, 0.96f, 0.88f, 1.0f};
    float m_intensity = 1.0f;
};

}  // namespace Engine
