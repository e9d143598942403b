#pragma once
// Draws one of the built-in meshes with a plain colour, lit by the directional light and the ambient light
// of the render settings. The object's transform places and scales the mesh.
#include "engine/Core/Component.h"
#include "engine/Graphics/PrimitiveMesh.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class MeshRenderer final : public Component {
    ENGINE_REFLECTABLE();

public:
    PrimitiveType Mesh() const { return m_mesh; }
    void SetMesh(PrimitiveType mesh) { m_mesh = mesh; }
    // Opaque: the alpha is not used.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    // 0: lit as usual; 1: the colour at full strength whatever the light (glowing pickups).
    float Emission() const { return m_emission; }
    void SetEmission(float emission);

    // The world-space box around the mesh as the transform places it.
    void GetWorldBounds(Vector3& min, Vector3& max) const;

private:
    PrimitiveType m_mesh = PrimitiveType::Box;
    Color m_color = Color::White();
    float m_emission = 0.0f;
};

}  // namespace Engine
