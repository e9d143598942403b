/*
 * Limits emission to 0..1 and computes the world box from the shared primitive mesh and the
 * object's current transform, caching nothing.
 */
#include "engine/Graphics/MeshRenderer.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

void MeshRenderer::SetEmission(float emission) { m_emission = std::clamp(emission, 0.0f, 1.0f); }

void MeshRenderer::GetWorldBounds(Vector3& min, Vector3& max) const {
    const MeshData& mesh = PrimitiveMesh::Get(m_mesh);
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    // The box of a transformed box: centre moved, half extents through the absolute matrix.
    const Vector3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    const Vector3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const Vector3 worldCentre = Vector3(toWorld * Vector4(centre, 1.0f));
    Vector3 worldHalf(0.0f);
    // Absolute values add up what each local axis contributes to each world axis, so opposite
    // signs cannot cancel. A unit box turned 45 degrees about y gets 0.5 * 0.707 + 0.5 * 0.707 =
    // 0.707 as half extent in x and z.
    for (int column = 0; column < 3; ++column) {
        worldHalf += glm::abs(Vector3(toWorld[column])) * half[column];
    }
    min = worldCentre - worldHalf;
    max = worldCentre + worldHalf;
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::PrimitiveType, {"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4})

ENGINE_REGISTER(Engine::MeshRenderer) {
    type.Field("m_mesh", &Engine::MeshRenderer::m_mesh);
    type.Field("m_color", &Engine::MeshRenderer::m_color);
    type.Field("m_emission", &Engine::MeshRenderer::m_emission);
}
