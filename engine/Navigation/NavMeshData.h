#pragma once
#include <memory>
#include <optional>

#include "engine/Math/Vector.h"
#include "engine/Navigation/WalkableSurface.h"

namespace Engine {

class DetourMesh;

struct NavMeshHit {
    Vector3 position;  // on the walkable surface, at the height of the geometry it was built from
    float distance = 0.0f;
};

// A built navigation mesh, immutable once built.
// Made by NavMeshBuilder; added to the world's navigation through NavMesh::AddData.
class NavMeshData {
public:
    // heightWindow: how far the voxel mesh's height may stray from the geometry's at the same point.
    NavMeshData(std::unique_ptr<DetourMesh> mesh, WalkableSurface surface, float heightWindow);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The point of the mesh nearest to `point` (straight-line distance), if it is within maxDistance.
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance) const;

    int PolygonCount() const;
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

private:
    std::unique_ptr<DetourMesh> m_mesh;
    WalkableSurface m_surface;
    float m_heightWindow;
};

}  // namespace Engine
