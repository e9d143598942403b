#pragma once
#include <optional>
#include <vector>

#include "engine/Math/Vector.h"

namespace Engine {

// The walkable triangles a navigation mesh was built from, bucketed on a grid over x and z. A voxel mesh
// knows heights only to a cell and its outline only to a cell; this gives back the exact height of the
// geometry under a point of the mesh.
class WalkableSurface {
public:
    WalkableSurface() = default;
    // corners: three per triangle. reach: how far outside a triangle (in x and z) a point may be and still
    // take that triangle's height, to cover the mesh's overhang of the geometry's outline.
    WalkableSurface(const std::vector<Vector3>& corners, float reach);

    // Height at (x, z) of the triangle under the point or within reach of it whose height there is closest
    // to `estimate` (with the distance outside added as a penalty); none if no height is within `window`.
    std::optional<float> HeightNear(float x, float z, float estimate, float window) const;

    std::size_t TriangleCount() const { return m_triangles.size(); }

private:
    struct Triangle {
        Vector2 a, b, c;  // corners in x and z
        float heightAtA;  // the plane through the triangle: y = heightAtA + dot(slope, p - a)
        Vector2 slope;
        Vector2 min, max;  // bounds in x and z, widened by the reach
    };

    // Distance in x and z from p to the triangle, 0 inside.
    static float DistanceOutside(const Triangle& t, const Vector2& p);

    std::vector<Triangle> m_triangles;
    std::vector<int> m_cellStart;  // m_cellTriangles[m_cellStart[c] .. m_cellStart[c + 1]) lie over cell c
    std::vector<int> m_cellTriangles;
    Vector2 m_origin{0.0f};
    float m_cellSize = 1.0f;
    int m_columns = 0;
    int m_rows = 0;
    float m_reach = 0.0f;
};

}  // namespace Engine
