/*
 * Gathers the box colliders under an object, has them built into a navigation mesh and manages
 * that mesh's registration in NavMesh. m_data holds the last successful build and m_handle its
 * current registration; the data outlives the registration, so disabling and enabling the surface
 * needs no rebuild.
 */
#include "engine/Navigation/NavMeshSurface.h"

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshBuilder.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMaskField.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

// On failure the earlier data and its registration stay in place. On a disabled surface a build
// still succeeds, and the data waits for OnEnable.
bool NavMeshSurface::BuildNavMesh() {
    std::vector<NavMeshSource> sources;
    for (BoxCollider* box : Owner().GetComponentsInChildren<BoxCollider>()) {
        if (box->IsTrigger() || !box->IsEnabled() || !m_layerMask.Contains(box->Owner().Layer())) continue;
        const Transform& transform = box->GetTransform();
        const Vector3 scale = transform.LossyScale();
        // The absolute value handles mirrored scales, because AppendTriangles rejects negative
        // extents: size 2 at scale -3 gives a half extent of 3.
        const Vector3 halfExtents = glm::abs(box->Size() * scale) * 0.5f;
        sources.push_back(
            NavMeshSource::Box(transform.TransformPoint(box->Center()), halfExtents, transform.Rotation()));
    }
    NavMeshBuildResult result = NavMeshBuilder::Build(sources, m_settings);
    if (!result) {
        LogTags::Navigation.Error("The navigation mesh of " + Owner().Name() + " could not be built: " + result.error);
        return false;
    }
    m_data = std::move(result.data);
    UpdateNavMesh();
    return true;
}

void NavMeshSurface::UpdateNavMesh() {
    // The old registration goes first, as overwriting the handle would lose the means to remove
    // it.
    if (m_handle.IsValid()) NavMesh::RemoveData(m_handle);
    m_handle = {};
    if (m_data && IsActiveAndEnabled()) m_handle = NavMesh::AddData(m_data);
}

void NavMeshSurface::RemoveData() {
    if (m_handle.IsValid()) NavMesh::RemoveData(m_handle);
    m_handle = {};
}

void NavMeshSurface::OnEnable() {
    // The handle check keeps data that is already registered from being added twice.
    if (m_data && !m_handle.IsValid()) m_handle = NavMesh::AddData(m_data);
}

void NavMeshSurface::OnDisable() { RemoveData(); }

}  // namespace Engine

ENGINE_REGISTER(Engine::NavMeshSurface) {
    type.Field("m_layerMask", &Engine::NavMeshSurface::m_layerMask);
    // Only the mask is authored: the build settings are the surface's own (see its header).
}
