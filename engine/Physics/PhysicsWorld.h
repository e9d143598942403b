#pragma once
// The collision world: box, sphere and capsule colliders addressed by handle, overlap / ray / sphere-cast
// queries filtered by layer mask, and trigger contacts found once per fixed step. The runtime owns one per
// running game; collider components keep the handles.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/LayerMask.h"

namespace Engine {

using ColliderId = std::uint32_t;
inline constexpr ColliderId NoCollider = 0;

// A collider's shape in its own local space. The pose's scale applies as follows: a box's size per axis;
// a sphere's radius by the largest scale component; a capsule's height by the scale along its axis and its
// radius by the larger of the other two. Negative scales act as their magnitude.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};   // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: total height, caps included
    int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z

    static ColliderShape Box(const Vector3& size, const Vector3& center = Vectors::Zero);
    static ColliderShape Sphere(float radius, const Vector3& center = Vectors::Zero);
    static ColliderShape Capsule(float radius, float height, int direction = 1, const Vector3& center = Vectors::Zero);
};

struct ColliderDesc {
    ColliderShape shape;
    int layer = 0;
    bool isTrigger = false;
    // Level geometry without a body: static colliders are never paired with each other for trigger contacts.
    // They may be moved, but a move makes the next ray or sweep rebuild the statics' tree copy, and a move out
    // of the collider's slabs the next overlap query rebuild those (each some tens of us for 2,000), so whatever
    // moves every frame should not be static.
    bool isStatic = false;
    bool enabled = true;
    std::uint64_t userData = 0;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
};

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    ColliderId collider = NoCollider;
    Vector3 point{0.0f};    // on the collider's surface
    Vector3 normal{0.0f};   // the surface normal there, pointing out of the collider
    float distance = 0.0f;  // how far the ray (or the cast sphere's centre) travelled
};

struct TriggerContact {
    enum class Phase { Enter, Stay, Exit };

    Phase phase = Phase::Enter;
    ColliderId trigger = NoCollider;  // the trigger of the pair (the lower id when both are)
    ColliderId other = NoCollider;
    // Copied in so that an Exit caused by removal can still be routed to its owners.
    std::uint64_t triggerUserData = 0;
    std::uint64_t otherUserData = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // A moved-from world may only be destroyed or assigned to.
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

    // Handles are never reused within one world, so a stale handle can never name a newer collider.
    ColliderId Add(const ColliderDesc& desc);
    void Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    std::size_t Count() const;

    // Cheap: recomputes only this collider's shape and bounds.
    void SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void SetShape(ColliderId id, const ColliderShape& shape);
    // A disabled collider is found by no query and takes part in no contact; its pairs exit at the next step.
    void SetEnabled(ColliderId id, bool enabled);
    void SetLayer(ColliderId id, int layer);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetStatic(ColliderId id, bool isStatic);
    void SetUserData(ColliderId id, std::uint64_t userData);

    // Unknown handles read as zero / false.
    bool IsEnabled(ColliderId id) const;
    int Layer(ColliderId id) const;
    bool IsTrigger(ColliderId id) const;
    bool IsStatic(ColliderId id) const;
    std::uint64_t UserData(ColliderId id) const;
    // World-space axis-aligned bounds; false for an unknown handle.
    bool GetBounds(ColliderId id, Vector3& min, Vector3& max) const;
    // The point of the collider nearest to `point` (the point itself when inside); nullopt for an unknown handle.
    std::optional<Vector3> ClosestPoint(ColliderId id, const Vector3& point) const;

    // Overlap queries append the colliders they find to `results` in handle order and return how many they
    // appended; touching counts as overlapping. `results` is never cleared, so a reused vector does not allocate.
    std::size_t OverlapSphere(const Vector3& center, float radius, std::vector<ColliderId>& results,
                              LayerMask mask = LayerMask::Everything(),
                              QueryTriggers triggers = QueryTriggers::Collide) const;
    std::size_t OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                           std::vector<ColliderId>& results, LayerMask mask = LayerMask::Everything(),
                           QueryTriggers triggers = QueryTriggers::Collide) const;
    // A capsule from the centre of one cap to the centre of the other.
    std::size_t OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                               std::vector<ColliderId>& results, LayerMask mask = LayerMask::Everything(),
                               QueryTriggers triggers = QueryTriggers::Collide) const;

    // The nearest hit along the direction (normalised here), within maxDistance (at most 100 km). A collider
    // the ray starts inside, or that the cast sphere already overlaps at its start, is not hit.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                      QueryTriggers triggers = QueryTriggers::Collide) const;
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                         QueryTriggers triggers = QueryTriggers::Collide) const;

    // Called once per fixed step: the trigger contacts of this step, replacing the contents of `out`.
    // A pair counts when at least one of the two is a trigger, at least one is not static, both are enabled
    // and their shapes overlap: Enter on its first step, Stay after, Exit on the first step it no longer
    // counts (also when either was disabled or removed). Ordered by (trigger, other).
    void DetectTriggers(std::vector<TriggerContact>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
