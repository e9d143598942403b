#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"

namespace Engine {

// A piece of world-space geometry a navigation mesh is built from. Every face blocks (a ceiling lower than
// the agent's height removes the floor under it); only faces that look up, no steeper than the settings'
// maxSlope, become walkable. A mesh triangle (a, b, c) looks towards cross(b - a, c - a), the engine's
// front-face winding.
struct NavMeshSource {
    enum class Shape { Box, Mesh };

    Shape shape = Shape::Box;

    // Shape::Box
    Vector3 center{0.0f};
    Vector3 halfExtents{0.5f};
    Quaternion rotation = Quaternions::Identity;

    // Shape::Mesh: index triples into vertices.
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    static NavMeshSource Box(const Vector3& center, const Vector3& halfExtents,
                             const Quaternion& rotation = Quaternions::Identity);
    static NavMeshSource Mesh(std::vector<Vector3> vertices, std::vector<int> indices);

    // Appends the source's triangles (xyz triples to vertices, index triples to triangles). On bad data
    // (indices out of range or not in triples, coordinates not finite, negative extents) appends nothing,
    // sets error and returns false.
    bool AppendTriangles(std::vector<float>& outVertices, std::vector<int>& outTriangles, std::string& error) const;

    // For a box whose rotation keeps it aligned with the world axes: its world bounds, so it can be
    // voxelised column by column instead of face by face.
    std::optional<std::pair<Vector3, Vector3>> AxisAlignedBounds() const;
};

}  // namespace Engine
