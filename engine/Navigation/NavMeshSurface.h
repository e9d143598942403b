#pragma once
// A navigation surface: builds a navigation mesh from the box colliders below its object that are on the
// walkable layers, and keeps it in the process-wide NavMesh while it is enabled.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshBuildSettings.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class NavMeshSurface final : public Component {
    ENGINE_REFLECTABLE();

public:
    // Builds from the current geometry and puts the result in the NavMesh, replacing this surface's old data.
    bool BuildNavMesh();
    // Puts this surface's built data back in the NavMesh (after RemoveData, or again after a build).
    void UpdateNavMesh();
    void RemoveData();
    const std::shared_ptr<NavMeshData>& NavigationData() const { return m_data; }
    LayerMask Layers() const { return m_layerMask; }
    void SetLayers(LayerMask mask) { m_layerMask = mask; }
    NavMeshBuildSettings& Settings() { return m_settings; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LayerMask m_layerMask = LayerMask::Everything();
    NavMeshBuildSettings m_settings = [] {
        NavMeshBuildSettings settings;
        settings.agentRadius = 0.0f;  // agents may stand on the very edge of every top
        return settings;
    }();
    std::shared_ptr<NavMeshData> m_data;
    NavMeshDataHandle m_handle;
};

}  // namespace Engine
