/*
 * Offers static overlap queries, which list the matching colliders, and casts, which return the
 * nearest hit or nothing. Each takes a layer mask and a choice about triggers, which are included
 * by default. The default masks differ: overlaps look at every layer, casts leave out the "Ignore
 * Raycast" one.
 */
#pragma once
// Queries against the current runtime's collision world, answered with collider components.
#include <limits>
#include <optional>
#include <vector>

#include "engine/Physics/LayerMask.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine {

class Collider;
class Transform;

// The casts fill this only when the collider resolves to a component, so their hits have a
// non-null pointer. It does not own the collider and is not cleared when that is destroyed.
struct PhysicsHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    // Measured along the normalized direction, so the length of the vector passed to the cast does
    // not scale it.
    float distance = 0.0f;
};

class Physics {
public:
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                             LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Into a caller's vector (cleared first), so a hot path does not allocate.
    static std::size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                             LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // The rotation has no default here because the results parameter after it has none.
    static std::size_t OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                          std::vector<Collider*>& results, LayerMask mask = LayerMask::Everything(),
                                          QueryTriggers triggers = QueryTriggers::Collide);
    // The world cuts the distance to 1.0e5, so infinity is a valid default. A negative or NaN
    // distance, or a direction that normalizes to zero, gives no hit.
    static std::optional<PhysicsHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // The sign of the radius is ignored, and a radius of 0 gives the same answer as Raycast.
    static std::optional<PhysicsHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = std::numeric_limits<float>::infinity(),
                                                LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                                QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace Engine
