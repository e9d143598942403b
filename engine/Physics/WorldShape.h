#pragma once
// A collider's shape placed in the world, and the exact tests that the world runs on the candidates its
// broadphase finds: overlap (touching counts) and the sweep of a sphere or a ray.
#include <optional>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine {

struct ShapeCastHit {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

class WorldShape {
public:
    using Kind = ColliderShape::Kind;

    WorldShape() = default;
    static WorldShape FromCollider(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                                   const Vector3& scale);
    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
    // The segment between the centres of the two caps, and the radius around it.
    static WorldShape Capsule(const Vector3& point0, const Vector3& point1, float radius);

    Kind GetKind() const { return m_kind; }
    const Vector3& Center() const { return m_center; }
    const Quaternion& Rotation() const { return m_rotation; }
    const Vector3& HalfExtents() const { return m_halfExtents; }
    float Radius() const { return m_radius; }
    const Vector3& SegmentStart() const { return m_segmentStart; }
    const Vector3& SegmentEnd() const { return m_segmentEnd; }

    void GetBounds(Vector3& min, Vector3& max) const;
    Vector3 ClosestPoint(const Vector3& point) const;  // the point itself when inside
    float SqrDistance(const Vector3& point) const;     // zero inside
    bool Overlaps(const WorldShape& other) const;

    // First contact of a sphere of `radius` (zero: a ray) whose centre leaves `origin` along the unit `direction`
    // and travels at most `maxDistance`. None when it misses, or when it overlaps this shape at its start.
    std::optional<ShapeCastHit> CastSphere(const Vector3& origin, const Vector3& direction, float radius,
                                           float maxDistance) const;

private:
    Vector3 SurfaceNormal(const Vector3& surfacePoint) const;

    Kind m_kind = Kind::Sphere;
    Vector3 m_center{0.0f};
    Quaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};  // a box's orientation
    Vector3 m_halfExtents{0.0f};                    // box
    float m_radius = 0.0f;                          // sphere, capsule
    Vector3 m_segmentStart{0.0f};                   // capsule core
    Vector3 m_segmentEnd{0.0f};
};

}  // namespace Engine
