/*
 * Generates the primitive meshes and keeps one copy of each. A generator feeds quads or a revolved
 * profile to a Builder, which splits them into triangles, fixes their winding and gives each its
 * face normal; Finish then measures the bounds and hands the mesh over. Get builds all the meshes
 * on its first call and afterwards only looks them up.
 */
#include "engine/Graphics/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/Math/Mathf.h"

namespace Engine {

namespace {

// Few facets on purpose: the game's look is faceted.
constexpr int RoundSegments = 12;
constexpr int SphereRings = 8;
constexpr int CapsuleCapRings = 3;
// Shared by the sphere, the capsule and the cylinder; the box and the plane write their own half
// size of 0.5.
constexpr float Radius = 0.5f;

// Serves for one mesh: Finish moves the data out and leaves nothing to build on.
struct Builder {
    MeshData mesh;
    // Every primitive but the plane is convex around the origin, so a face whose normal points towards the
    // origin is wound the wrong way round; turning those around keeps the generators simple.
    bool orientFromOrigin = true;

    void Triangle(Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. Where a profile touches the
        // axis, two corners of a quad coincide and one of its triangles has no area, so no normal
        // could be computed for it.
        if (SqrMagnitude(n) < 1e-12f) return;  // the tip of a fan
        // The corner sum is three times the centroid, and only the sign of the product matters.
        // Swapping b and c reverses the winding, so the normal is negated to match.
        if (orientFromOrigin && glm::dot(n, a + b + c) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        n = Normalized(n);
        mesh.vertices.push_back({a, n});
        mesh.vertices.push_back({b, n});
        mesh.vertices.push_back({c, n});
    }
    // The corners must run around the outline, since the quad is split along the a-c diagonal.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Revolves a profile of (height, radius) points, top to bottom, about the y axis.
    void Revolve(const std::vector<Vector2>& profile) {
        // A profile point holds the height in x and the radius in y.
        auto at = [](const Vector2& p, int segment) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(RoundSegments);
            return Vector3(p.y * std::cos(angle), p.x, p.y * std::sin(angle));
        };
        // Each pair of neighbouring points makes a band of 12 quads. The sphere's 8 bands give 192
        // triangles, less the 24 without area at the poles: 168.
        for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
            for (int j = 0; j < RoundSegments; ++j) {
                Quad(at(profile[k], j), at(profile[k], j + 1), at(profile[k + 1], j + 1), at(profile[k + 1], j));
            }
        }
    }

    MeshData Finish() {
        if (!mesh.vertices.empty()) {
            // Starting from a real vertex rather than zero keeps the origin from stretching the
            // box. An empty mesh keeps its zero bounds.
            mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
            for (const MeshVertex& v : mesh.vertices) {
                mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
                mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
            }
        }
        return std::move(mesh);
    }
};

void BuildBox(Builder& b) {
    struct Face {
        Vector3 normal, t1, t2;
    };
    // In each row t1 x t2 equals the normal, so the quads already face outwards. A new row should
    // keep that order.
    const std::array<Face, 6> faces = {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}};
    for (const Face& f : faces) {
        const Vector3 c = f.normal * 0.5f;
        const Vector3 u = f.t1 * 0.5f;
        const Vector3 v = f.t2 * 0.5f;
        b.Quad(c - u - v, c + u - v, c + u + v, c - u + v);
    }
}

// Angles are measured from +y, so 0 is the top and PI the bottom. Both ends are included, giving
// steps + 1 points.
std::vector<Vector2> Arc(float centreY, float fromAngle, float toAngle, int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        const float angle = Mathf::LerpUnclamped(fromAngle, toAngle, static_cast<float>(i) / static_cast<float>(steps));
        points.emplace_back(centreY + Radius * std::cos(angle), Radius * std::sin(angle));
    }
    return points;
}

void BuildSphere(Builder& b) { b.Revolve(Arc(0.0f, 0.0f, Mathf::PI, SphereRings)); }

void BuildCapsule(Builder& b) {
    std::vector<Vector2> profile = Arc(0.5f, 0.0f, Mathf::PI * 0.5f, CapsuleCapRings);
    const std::vector<Vector2> bottom = Arc(-0.5f, Mathf::PI * 0.5f, Mathf::PI, CapsuleCapRings);
    // The upper arc ends at height 0.5 and the lower one starts at -0.5, both at full radius, so
    // the band joining them becomes the straight wall.
    profile.insert(profile.end(), bottom.begin(), bottom.end());
    b.Revolve(profile);
}

// The zero-radius points at both ends close the cylinder with flat caps; the middle pair makes the
// wall.
void BuildCylinder(Builder& b) { b.Revolve({{1.0f, 0.0f}, {1.0f, Radius}, {-1.0f, Radius}, {-1.0f, 0.0f}}); }

void BuildPlane(Builder& b) {
    // The plane passes through the origin, so the facing test would always yield 0 and decide
    // nothing. The corner order below gives the +y normal by itself.
    b.orientFromOrigin = false;
    b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
}

}  // namespace

// A value outside the enum matches no case and yields an empty mesh, whereas Get falls back to the
// box.
MeshData PrimitiveMesh::Build(PrimitiveType type) {
    Builder builder;
    switch (type) {
        case PrimitiveType::Box: BuildBox(builder); break;
        case PrimitiveType::Sphere: BuildSphere(builder); break;
        case PrimitiveType::Capsule: BuildCapsule(builder); break;
        case PrimitiveType::Cylinder: BuildCylinder(builder); break;
        case PrimitiveType::Plane: BuildPlane(builder); break;
    }
    return builder.Finish();
}

const MeshData& PrimitiveMesh::Get(PrimitiveType type) {
    // The entries must stay in the order of the enum's values, because Get uses the value as the
    // index. The static is initialised once, even with several threads calling.
    static const std::array<MeshData, PrimitiveCount> meshes = {
        Build(PrimitiveType::Box), Build(PrimitiveType::Sphere), Build(PrimitiveType::Capsule),
        Build(PrimitiveType::Cylinder), Build(PrimitiveType::Plane)};
    const int index = static_cast<int>(type);
    return meshes[static_cast<std::size_t>(index >= 0 && index < PrimitiveCount ? index : 0)];
}

}  // namespace Engine
