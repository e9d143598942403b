/*
 * Answers overlap, ray and sphere-cast queries by passing them to the current runtime's collision
 * world and turning the returned handles into collider components. Each query first brings moved
 * colliders up to date, then asks the world, then resolves handles through
 * PhysicsSystem::ColliderOf. Overlap queries share one handle buffer per runtime, and the versions
 * that return a vector wrap the NonAlloc ones.
 */
#include "engine/Physics/Physics.h"

#include "engine/Core/Runtime.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSystem.h"

namespace Engine {

namespace {

// The default sync leaves moved static colliders for the next fixed step, so until then a query
// finds them at their old pose. The exception is a layer change on some object, which makes the
// sync visit the statics too.
PhysicsSystem& Synced() {
    PhysicsSystem& system = Runtime::Current().Service<PhysicsSystem>();
    system.SyncTransforms();
    return system;
}

// Kept between queries, so that a query allocates only when it finds more than any query before.
struct QueryScratch final : RuntimeService {
    std::vector<ColliderId> ids;
};

// The world appends to the vector it is given, hence the clear, which keeps the capacity. The
// storage is shared: a second call empties the ids of the first, so convert one result before
// starting the next query.
std::vector<ColliderId>& Scratch() {
    auto& ids = Runtime::Current().Service<QueryScratch>().ids;
    ids.clear();
    return ids;
}

// Ids that no longer resolve to a component are skipped, so the count can be lower than
// ids.size(): three ids with one collider gone give 2.
std::size_t ToColliders(const PhysicsSystem& system, const std::vector<ColliderId>& ids, std::vector<Collider*>& out) {
    out.clear();
    for (ColliderId id : ids) {
        if (Collider* collider = system.ColliderOf(id)) out.push_back(collider);
    }
    return out.size();
}

// A hit whose collider cannot be resolved counts as no hit; the cast is not repeated to look
// behind it.
std::optional<PhysicsHit> ToHit(const PhysicsSystem& system, const std::optional<RaycastHit>& hit) {
    if (!hit) return std::nullopt;
    Collider* collider = system.ColliderOf(hit->collider);
    if (!collider) return std::nullopt;
    return PhysicsHit{collider, hit->point, hit->normal, hit->distance};
}

}  // namespace

std::size_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                           LayerMask mask, QueryTriggers triggers) {
    PhysicsSystem& system = Synced();
    auto& ids = Scratch();
    system.World().OverlapSphere(center, radius, ids, mask, triggers);
    return ToColliders(system, ids, results);
}

std::size_t Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                        std::vector<Collider*>& results, LayerMask mask, QueryTriggers triggers) {
    PhysicsSystem& system = Synced();
    auto& ids = Scratch();
    system.World().OverlapBox(center, halfExtents, rotation, ids, mask, triggers);
    return ToColliders(system, ids, results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, mask, triggers);
    return results;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, rotation, results, mask, triggers);
    return results;
}

std::optional<PhysicsHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask, QueryTriggers triggers) {
    PhysicsSystem& system = Synced();
    return ToHit(system, system.World().Raycast(origin, direction, maxDistance, mask, triggers));
}

std::optional<PhysicsHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    PhysicsSystem& system = Synced();
    return ToHit(system, system.World().SphereCast(origin, radius, direction, maxDistance, mask, triggers));
}

}  // namespace Engine
