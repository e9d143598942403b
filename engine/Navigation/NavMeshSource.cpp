/*
 * Turns boxes and triangle meshes into the flat vertex and index arrays a navigation mesh is built
 * from. The two factories only fill in fields and check nothing. AppendTriangles does the
 * checking, and finishes it before the first write, so a rejected source leaves the caller's
 * arrays as they were. Several sources can go into the same arrays one after another.
 * AxisAlignedBounds is a separate path that gives plain world bounds for a box whose rotation
 * allows it.
 */
#include "engine/Navigation/NavMeshSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Off the axes by less than this cosine (about 0.1 degree) still counts as aligned.
constexpr float kAlignedTolerance = 1e-6f;

void AppendVertex(std::vector<float>& out, const Vector3& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}

// Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face is wound to look outwards.
constexpr std::array<int, 36> kBoxTriangles = {
    2, 6, 7, 2, 7, 3,  // +y
    0, 1, 5, 0, 5, 4,  // -y
    1, 3, 7, 1, 7, 5,  // +x
    0, 4, 6, 0, 6, 2,  // -x
    4, 5, 7, 4, 7, 6,  // +z
    0, 2, 3, 0, 3, 1,  // -z
};

}  // namespace

NavMeshSource NavMeshSource::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    NavMeshSource source;
    source.shape = Shape::Box;
    source.center = center;
    source.halfExtents = halfExtents;
    source.rotation = rotation;
    return source;
}

NavMeshSource NavMeshSource::Mesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    NavMeshSource source;
    source.shape = Shape::Mesh;
    source.vertices = std::move(vertices);
    source.indices = std::move(indices);
    return source;
}

std::optional<std::pair<Vector3, Vector3>> NavMeshSource::AxisAlignedBounds() const {
    if (shape != Shape::Box) return std::nullopt;
    // Each matrix column is one of the box's local axes in world space. The box counts as aligned
    // when every column has a component within the tolerance of 1 or -1.
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    Vector3 extent{0.0f};
    for (int column = 0; column < 3; ++column) {
        int along = -1;  // the world axis this local axis lies on
        for (int i = 0; i < 3; ++i) {
            if (std::abs(axes[column][i]) >= 1.0f - kAlignedTolerance) along = i;
        }
        if (along < 0) return std::nullopt;
        // A quarter turn about y swaps x and z, so half extents (1, 2, 3) give the world extent
        // (3, 2, 1).
        extent[along] += std::abs(halfExtents[column]);
    }
    return std::make_pair(center - extent, center + extent);
}

bool NavMeshSource::AppendTriangles(std::vector<float>& outVertices, std::vector<int>& outTriangles,
                                    std::string& error) const {
    // Must be read before any vertex is added: with 24 floats already present, this source's
    // vertex 0 becomes vertex 8.
    const int base = static_cast<int>(outVertices.size() / 3);
    if (shape == Shape::Box) {
        const Quaternion q = glm::normalize(rotation);
        if (!IsFinite(center) || !IsFinite(halfExtents) || !std::isfinite(q.w) || !IsFinite({q.x, q.y, q.z})) {
            error = "box source has a coordinate that is not finite";
            return false;
        }
        // Zero passes, so a box may be flat.
        if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) {
            error = "box source has a negative half extent";
            return false;
        }
        // Corner 5 is binary 101: +x, -y, +z. kBoxTriangles relies on this numbering.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                                 (i & 4) ? halfExtents.z : -halfExtents.z};
            AppendVertex(outVertices, center + q * corner);
        }
        for (int index : kBoxTriangles) outTriangles.push_back(base + index);
        return true;
    }

    if (indices.size() % 3 != 0) {
        error = "mesh source's index count is not a multiple of 3";
        return false;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            error = "mesh source has an index out of range";
            return false;
        }
    }
    // Covers vertices that no index uses as well, since all of them are appended.
    for (const Vector3& v : vertices) {
        if (!IsFinite(v)) {
            error = "mesh source has a vertex that is not finite";
            return false;
        }
    }
    for (const Vector3& v : vertices) AppendVertex(outVertices, v);
    for (int index : indices) outTriangles.push_back(base + index);
    return true;
}

}  // namespace Engine
