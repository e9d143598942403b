#pragma once
// The built-in low-poly meshes, as flat-shaded triangle lists (each triangle carries its face normal).
// Sizes in the mesh's own space: box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder of height 2 and
// radius 0.5 along y, plane 1 x 1 in x and z facing +y; all centred on the origin.
#include <vector>

#include "engine/Math/Vector.h"

namespace Engine {

enum class PrimitiveType { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4 };

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    // Three vertices a triangle; cross(b - a, c - a) points out of the surface.
    std::vector<MeshVertex> vertices;
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};

    int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
};

class PrimitiveMesh {
public:
    static constexpr int PrimitiveCount = 5;

    // Built on first use and kept.
    static const MeshData& Get(PrimitiveType type);
    static MeshData Build(PrimitiveType type);
};

}  // namespace Engine
