#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Physics/FlatBoundsTree.h"
#include "engine/Physics/SlabIndex.h"
#include "engine/Physics/WorldShape.h"

// The broadphase is Bullet's dynamic AABB tree, one per kind of collider (static or moving, solid or trigger).
// A collider's tree box is refitted only when it moves, and a step pairs only the trees that can make a trigger
// contact, so static geometry is never tested against itself. Overlap queries read the static colliders from
// slabs along the level's long axis, rays and sweeps from a flat copy of the static trees; both are rebuilt
// after statics change, on the first query that needs them. The exact tests on the candidates are WorldShape's:
// Bullet's contact algorithms are not used, as they round box corners by a collision margin and keep persistent
// manifolds that would need clearing every step.

namespace Engine {

ColliderShape ColliderShape::Box(const Vector3& size, const Vector3& center) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.size = size;
    shape.center = center;
    return shape;
}

ColliderShape ColliderShape::Sphere(float radius, const Vector3& center) {
    ColliderShape shape;
    shape.kind = Kind::Sphere;
    shape.radius = radius;
    shape.center = center;
    return shape;
}

ColliderShape ColliderShape::Capsule(float radius, float height, int direction, const Vector3& center) {
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    shape.center = center;
    return shape;
}

namespace {

// Longest ray or sweep; an infinite distance is cut to this.
constexpr float kMaxCastDistance = 1.0e5f;

enum Tree : int { StaticSolid, StaticTrigger, MovingSolid, MovingTrigger, TreeCount };

// The tree pairs a trigger contact can come from: a trigger on one side, something that moves on one side.
constexpr std::pair<Tree, Tree> kContactTrees[] = {
    {MovingTrigger, MovingTrigger}, {MovingTrigger, MovingSolid}, {MovingTrigger, StaticTrigger},
    {MovingTrigger, StaticSolid},   {MovingSolid, StaticTrigger},
};

Tree TreeOf(bool isStatic, bool isTrigger) {
    if (isStatic) return isTrigger ? StaticTrigger : StaticSolid;
    return isTrigger ? MovingTrigger : MovingSolid;
}

// Moving colliders' tree boxes are this much larger than their bounds, so small moves leave the tree alone.
constexpr float kMovingMargin = 0.1f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) { return std::isfinite(q.w) && IsFinite(Vector3(q.x, q.y, q.z)); }

bool BoundsOverlap(const Vector3& minA, const Vector3& maxA, const Vector3& minB, const Vector3& maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
           minB.z <= maxA.z;
}

void Warn(std::string_view action, std::string_view problem) {
    LogTags::Physics.Warning("PhysicsWorld::" + std::string(action) + ": " + std::string(problem));
}

}  // namespace

struct PhysicsWorld::Impl {
    // What queries and steps read, in two cache lines: the filter and the bounds first, then the shape.
    struct alignas(64) Entry {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        ColliderId id = NoCollider;  // NoCollider: a free slot
        int layer = 0;
        bool isTrigger = false;
        bool isStatic = false;
        Tree tree = StaticSolid;     // the tree holding its leaf
        btDbvtNode* leaf = nullptr;  // present exactly while enabled
        WorldShape world;
    };
    static_assert(sizeof(Entry) == 128);

    // What only changes to a collider and its contacts read.
    struct Details {
        ColliderShape shape;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
        std::uint64_t userData = 0;
    };

    struct Pair {
        ColliderId trigger;
        ColliderId other;
        std::uint64_t triggerUserData;
        std::uint64_t otherUserData;

        bool operator<(const Pair& b) const { return std::tie(trigger, other) < std::tie(b.trigger, b.other); }
    };

    struct Filter {
        LayerMask mask;
        QueryTriggers triggers;

        bool Accepts(const Entry& entry) const { return Accepts(entry.layer, entry.isTrigger); }
        bool Accepts(int layer, bool isTrigger) const {
            return mask.Contains(layer) && (triggers == QueryTriggers::Collide || !isTrigger);
        }
    };

    // What the slabs keep of a static collider, so that the filter needs nothing else.
    static std::uint32_t FilterTag(const Entry& entry) {
        return static_cast<std::uint32_t>(entry.layer) | (entry.isTrigger ? 0x100u : 0u);
    }
    static int TagLayer(std::uint32_t tag) { return static_cast<int>(tag & 0xFFu); }
    static bool TagIsTrigger(std::uint32_t tag) { return (tag & 0x100u) != 0; }

    // Tree leaves hold slot numbers, one up so that no leaf's data is null.
    static void* LeafData(std::uint32_t slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot) + 1); }
    static std::uint32_t SlotOf(std::uint32_t leafData) { return leafData - 1; }
    static std::uint32_t SlotOf(const btDbvtNode* leaf) {
        return SlotOf(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(leaf->data)));
    }

    // Receives the leaf pairs whose tree boxes overlap; keeps those whose shapes do.
    struct PairCollector final : btDbvt::ICollide {
        using btDbvt::ICollide::Process;
        Impl* impl = nullptr;

        void Process(const btDbvtNode* leafA, const btDbvtNode* leafB) override {
            if (leafA == leafB) return;
            const std::uint32_t slotA = SlotOf(leafA);
            const std::uint32_t slotB = SlotOf(leafB);
            const Entry& a = impl->entries[slotA];
            const Entry& b = impl->entries[slotB];
            if (!BoundsOverlap(a.min, a.max, b.min, b.max) || !a.world.Overlaps(b.world)) return;
            const bool aIsTrigger = a.isTrigger && (!b.isTrigger || a.id < b.id);
            const std::uint32_t trigger = aIsTrigger ? slotA : slotB;
            const std::uint32_t other = aIsTrigger ? slotB : slotA;
            impl->current.push_back({impl->entries[trigger].id, impl->entries[other].id,
                                     impl->details[trigger].userData, impl->details[other].userData});
        }
    };

    std::array<btDbvt, TreeCount> trees;
    // Colliders by slot (slots are reused, handles are not), found by handle through the map.
    std::vector<Entry> entries;
    std::vector<Details> details;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<ColliderId, std::uint32_t> slots;
    ColliderId nextId = 1;
    std::vector<Pair> previous;
    std::vector<Pair> current;
    // Rays read the static colliders from a compact copy of their trees, overlaps from slabs; each is rebuilt
    // after statics change.
    mutable FlatBoundsTree statics;
    mutable bool staticsChanged = false;
    mutable SlabIndex staticSlabs;
    mutable bool slabsChanged = false;
    // Scratch of the queries, kept to stay allocation-free.
    mutable std::vector<const btDbvtNode*> stack;
    mutable std::vector<const Entry*> candidates;

    std::optional<std::uint32_t> Find(ColliderId id) const {
        const auto found = slots.find(id);
        if (found == slots.end()) return std::nullopt;
        return found->second;
    }

    const Entry* FindEntry(ColliderId id) const {
        const auto slot = Find(id);
        return slot ? &entries[*slot] : nullptr;
    }

    std::optional<std::uint32_t> FindForChange(ColliderId id, std::string_view action) const {
        const auto slot = Find(id);
        if (!slot && id != NoCollider) Warn(action, "no collider " + std::to_string(id));
        return slot;
    }

    std::uint32_t Allocate() {
        if (freeSlots.empty()) {
            entries.emplace_back();
            details.emplace_back();
            return static_cast<std::uint32_t>(entries.size() - 1);
        }
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        entries[slot] = Entry{};
        details[slot] = Details{};
        return slot;
    }

    void Release(std::uint32_t slot) {
        Unlink(slot);
        slots.erase(entries[slot].id);
        entries[slot].id = NoCollider;
        freeSlots.push_back(slot);
    }

    void Place(std::uint32_t slot) {
        Entry& entry = entries[slot];
        const Details& more = details[slot];
        entry.world = WorldShape::FromCollider(more.shape, more.position, more.rotation, more.scale);
        entry.world.GetBounds(entry.min, entry.max);
        if (!entry.leaf) return;
        btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(entry.min), ToBullet(entry.max));
        if (entry.isStatic) {
            trees[entry.tree].update(entry.leaf, volume);
            staticsChanged = true;
            // A small move keeps to its slabs; only a longer one has the next overlap query sort them again.
            if (!slabsChanged && !staticSlabs.Move(slot, entry.min, entry.max)) slabsChanged = true;
        } else {
            trees[entry.tree].update(entry.leaf, volume, kMovingMargin);  // no change while inside its fat box
        }
    }

    void Link(std::uint32_t slot) {
        Entry& entry = entries[slot];
        entry.tree = TreeOf(entry.isStatic, entry.isTrigger);
        const float margin = entry.isStatic ? 0.0f : kMovingMargin;
        const btVector3 grow(margin, margin, margin);
        const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(entry.min) - grow, ToBullet(entry.max) + grow);
        entry.leaf = trees[entry.tree].insert(volume, LeafData(slot));
        if (entry.isStatic) MarkStaticsChanged();
    }

    void Unlink(std::uint32_t slot) {
        Entry& entry = entries[slot];
        if (!entry.leaf) return;
        trees[entry.tree].remove(entry.leaf);
        entry.leaf = nullptr;
        if (entry.tree == StaticSolid || entry.tree == StaticTrigger) MarkStaticsChanged();
    }

    void MarkStaticsChanged() {
        staticsChanged = true;
        slabsChanged = true;
    }

    // A change of static or trigger moves the collider to another tree.
    void Relink(std::uint32_t slot) {
        if (!entries[slot].leaf) return;
        Unlink(slot);
        Link(slot);
    }

    static bool ValidLayer(int layer, std::string_view action) {
        if (layer >= 0 && layer < LayerMask::LayerCount) return true;
        Warn(action, "layer " + std::to_string(layer) + " is not 0 to 31");
        return false;
    }

    static ColliderShape Checked(ColliderShape shape, std::string_view action) {
        if (shape.kind == ColliderShape::Kind::Capsule && (shape.direction < 0 || shape.direction > 2)) {
            Warn(action, "capsule direction " + std::to_string(shape.direction) + " is not 0, 1 or 2; using y");
            shape.direction = 1;
        }
        return shape;
    }

    const FlatBoundsTree& Statics() const {
        if (staticsChanged) {
            statics.Clear();
            statics.Append(trees[StaticSolid].m_root);
            statics.Append(trees[StaticTrigger].m_root);
            staticsChanged = false;
        }
        return statics;
    }

    const SlabIndex& StaticSlabs() const {
        if (slabsChanged) {
            staticSlabs.Clear();
            for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
                const Entry& entry = entries[slot];
                if (entry.id != NoCollider && entry.leaf && entry.isStatic) {
                    staticSlabs.Add(entry.min, entry.max, slot, FilterTag(entry));
                }
            }
            staticSlabs.Build();
            slabsChanged = false;
        }
        return staticSlabs;
    }

    // visit(entry) for every collider that the filter accepts and whose box overlaps [min, max]: the statics'
    // slabs, then the moving trees walked directly (both children tested at their parent, so their loads overlap).
    template <class Visit>
    void VisitOverlapping(const Vector3& min, const Vector3& max, Filter filter, Visit&& visit) const {
        StaticSlabs().VisitOverlapping(min, max, [&](std::uint32_t slot, std::uint32_t tag) {
            if (filter.Accepts(TagLayer(tag), TagIsTrigger(tag))) visit(entries[slot]);
        });
        const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(min), ToBullet(max));
        auto consider = [&](const btDbvtNode* node) {
            if (Intersect(node->volume, volume)) stack.push_back(node);
        };
        for (const Tree tree : {MovingSolid, MovingTrigger}) {
            if (!trees[tree].m_root) continue;
            stack.clear();
            consider(trees[tree].m_root);
            while (!stack.empty()) {
                const btDbvtNode* node = stack.back();
                stack.pop_back();
                if (node->isleaf()) {
                    const Entry& entry = entries[SlotOf(node)];
                    if (filter.Accepts(entry) && BoundsOverlap(min, max, entry.min, entry.max)) visit(entry);
                    continue;
                }
                consider(node->childs[1]);
                consider(node->childs[0]);
            }
        }
    }

    // visit(entry, reach) returns the new reach (the nearest hit so far); boxes entered beyond it are skipped,
    // give or take a little slack, so that a collider hit at exactly that distance still gets its say.
    template <class Visit>
    void VisitAlongRay(const Vector3& origin, const Vector3& direction, float reach, float grow, Visit&& visit) const {
        constexpr float kSlack = 1e-3f;
        reach = Statics().VisitAlongRay(origin, direction, reach, grow, kSlack,
                                        [&](std::uint32_t item, float r) { return visit(entries[SlotOf(item)], r); });
        const btVector3 from = ToBullet(origin);
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            signs[i] = inverse[i] < 0.0f ? 1u : 0u;
        }
        const btVector3 margin(grow, grow, grow);
        for (const Tree tree : {MovingSolid, MovingTrigger}) {
            if (!trees[tree].m_root) continue;
            stack.clear();
            stack.push_back(trees[tree].m_root);
            while (!stack.empty()) {
                const btDbvtNode* node = stack.back();
                stack.pop_back();
                const btVector3 bounds[2] = {node->volume.Mins() - margin, node->volume.Maxs() + margin};
                float enter = 0.0f;
                if (!btRayAabb2(from, inverse, signs, bounds, enter, 0.0f, reach + kSlack)) continue;
                if (node->isinternal()) {
                    stack.push_back(node->childs[0]);
                    stack.push_back(node->childs[1]);
                } else {
                    reach = visit(entries[SlotOf(node)], reach);
                }
            }
        }
    }

    std::size_t Overlap(const WorldShape& query, std::vector<ColliderId>& results, Filter filter) const {
        const std::size_t first = results.size();
        Vector3 min;
        Vector3 max;
        query.GetBounds(min, max);
        // Gather first, fetching each candidate's two cache lines as it is found, so that their misses overlap;
        // then run the exact tests.
        candidates.clear();
        VisitOverlapping(min, max, filter, [&](const Entry& entry) {
            __builtin_prefetch(&entry);
            __builtin_prefetch(reinterpret_cast<const char*>(&entry) + 64);
            candidates.push_back(&entry);
        });
        for (const Entry* entry : candidates) {
            if (query.Overlaps(entry->world)) results.push_back(entry->id);
        }
        std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
        return results.size() - first;
    }

    std::optional<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                                   Filter filter) const {
        const Vector3 unit = Normalized(direction);
        if (!IsFinite(origin) || SqrMagnitude(unit) == 0.0f || !(maxDistance >= 0.0f)) return std::nullopt;
        radius = std::abs(radius);
        std::optional<RaycastHit> best;
        VisitAlongRay(origin, unit, std::min(maxDistance, kMaxCastDistance), radius,
                      [&](const Entry& entry, float reach) {
                          if (!filter.Accepts(entry)) return reach;
                          const auto hit = entry.world.CastSphere(origin, unit, radius, reach);
                          if (!hit) return reach;
                          // Equal distances go to the lower handle, so the answer does not depend on the trees' shape.
                          if (!best || hit->distance < best->distance || entry.id < best->collider) {
                              best = RaycastHit{entry.id, hit->point, hit->normal, hit->distance};
                          }
                          return best->distance;
                      });
        return best;
    }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

ColliderId PhysicsWorld::Add(const ColliderDesc& desc) {
    Impl& impl = *m_impl;
    if (impl.nextId == NoCollider) {
        LogTags::Physics.Error("PhysicsWorld::Add: collider handles are exhausted");
        return NoCollider;
    }
    const std::uint32_t slot = impl.Allocate();
    Impl::Entry& entry = impl.entries[slot];
    Impl::Details& more = impl.details[slot];
    entry.id = impl.nextId++;
    entry.layer = Impl::ValidLayer(desc.layer, "Add") ? desc.layer : 0;
    entry.isTrigger = desc.isTrigger;
    entry.isStatic = desc.isStatic;
    more.shape = Impl::Checked(desc.shape, "Add");
    more.userData = desc.userData;
    if (IsFinite(desc.position) && IsFinite(desc.rotation) && IsFinite(desc.scale)) {
        more.position = desc.position;
        more.rotation = desc.rotation;
        more.scale = desc.scale;
    } else {
        Warn("Add", "the pose is not finite; placed at the origin");
    }
    impl.Place(slot);
    if (desc.enabled) impl.Link(slot);
    impl.slots.emplace(entry.id, slot);
    return entry.id;
}

void PhysicsWorld::Remove(ColliderId id) {
    if (const auto slot = m_impl->FindForChange(id, "Remove")) m_impl->Release(*slot);
}

bool PhysicsWorld::Contains(ColliderId id) const { return m_impl->Find(id).has_value(); }

std::size_t PhysicsWorld::Count() const { return m_impl->slots.size(); }

void PhysicsWorld::SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const auto slot = m_impl->FindForChange(id, "SetPose");
    if (!slot) return;
    if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(scale)) {
        Warn("SetPose", "the pose of collider " + std::to_string(id) + " is not finite; kept the last one");
        return;
    }
    Impl::Details& more = m_impl->details[*slot];
    more.position = position;
    more.rotation = rotation;
    more.scale = scale;
    m_impl->Place(*slot);
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    const auto slot = m_impl->FindForChange(id, "SetShape");
    if (!slot) return;
    m_impl->details[*slot].shape = Impl::Checked(shape, "SetShape");
    m_impl->Place(*slot);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    const auto slot = m_impl->FindForChange(id, "SetEnabled");
    if (!slot || (m_impl->entries[*slot].leaf != nullptr) == enabled) return;
    if (enabled) {
        m_impl->Link(*slot);
    } else {
        m_impl->Unlink(*slot);
    }
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    const auto slot = m_impl->FindForChange(id, "SetLayer");
    if (!slot || !Impl::ValidLayer(layer, "SetLayer")) return;
    Impl::Entry& entry = m_impl->entries[*slot];
    if (entry.layer == layer) return;
    entry.layer = layer;
    if (entry.isStatic && entry.leaf) m_impl->slabsChanged = true;  // the slabs keep the layer
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    const auto slot = m_impl->FindForChange(id, "SetTrigger");
    if (!slot || m_impl->entries[*slot].isTrigger == isTrigger) return;
    m_impl->entries[*slot].isTrigger = isTrigger;
    m_impl->Relink(*slot);
}

void PhysicsWorld::SetStatic(ColliderId id, bool isStatic) {
    const auto slot = m_impl->FindForChange(id, "SetStatic");
    if (!slot || m_impl->entries[*slot].isStatic == isStatic) return;
    m_impl->entries[*slot].isStatic = isStatic;
    m_impl->Relink(*slot);
}

void PhysicsWorld::SetUserData(ColliderId id, std::uint64_t userData) {
    if (const auto slot = m_impl->FindForChange(id, "SetUserData")) m_impl->details[*slot].userData = userData;
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Impl::Entry* entry = m_impl->FindEntry(id);
    return entry && entry->leaf;
}

int PhysicsWorld::Layer(ColliderId id) const {
    const Impl::Entry* entry = m_impl->FindEntry(id);
    return entry ? entry->layer : 0;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Impl::Entry* entry = m_impl->FindEntry(id);
    return entry && entry->isTrigger;
}

bool PhysicsWorld::IsStatic(ColliderId id) const {
    const Impl::Entry* entry = m_impl->FindEntry(id);
    return entry && entry->isStatic;
}

std::uint64_t PhysicsWorld::UserData(ColliderId id) const {
    const auto slot = m_impl->Find(id);
    return slot ? m_impl->details[*slot].userData : 0;
}

bool PhysicsWorld::GetBounds(ColliderId id, Vector3& min, Vector3& max) const {
    const Impl::Entry* entry = m_impl->FindEntry(id);
    if (!entry) return false;
    min = entry->min;
    max = entry->max;
    return true;
}

std::optional<Vector3> PhysicsWorld::ClosestPoint(ColliderId id, const Vector3& point) const {
    const Impl::Entry* entry = m_impl->FindEntry(id);
    if (!entry) return std::nullopt;
    return entry->world.ClosestPoint(point);
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<ColliderId>& results,
                                        LayerMask mask, QueryTriggers triggers) const {
    return m_impl->Overlap(WorldShape::Sphere(center, radius), results, {mask, triggers});
}

std::size_t PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                     std::vector<ColliderId>& results, LayerMask mask, QueryTriggers triggers) const {
    return m_impl->Overlap(WorldShape::Box(center, halfExtents, rotation), results, {mask, triggers});
}

std::size_t PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                         std::vector<ColliderId>& results, LayerMask mask,
                                         QueryTriggers triggers) const {
    return m_impl->Overlap(WorldShape::Capsule(point0, point1, radius), results, {mask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) const {
    return m_impl->Cast(origin, direction, 0.0f, maxDistance, {mask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    return m_impl->Cast(origin, direction, radius, maxDistance, {mask, triggers});
}

void PhysicsWorld::DetectTriggers(std::vector<TriggerContact>& out) {
    Impl& impl = *m_impl;
    // Keep the trees of what moves in shape, a little at each step.
    for (const Tree tree : {MovingSolid, MovingTrigger}) {
        impl.trees[tree].optimizeIncremental(1 + impl.trees[tree].m_leaves / 100);
    }

    impl.current.clear();
    Impl::PairCollector collector;
    collector.impl = &impl;
    for (const auto& [a, b] : kContactTrees) {
        // The walk's stack lives in the tree it is called on; any of ours will do.
        impl.trees[a].collideTTpersistentStack(impl.trees[a].m_root, impl.trees[b].m_root, collector);
    }
    std::sort(impl.current.begin(), impl.current.end());

    // Both lists are sorted: walk them together.
    out.clear();
    auto report = [&out](TriggerContact::Phase phase, const Impl::Pair& pair) {
        out.push_back({phase, pair.trigger, pair.other, pair.triggerUserData, pair.otherUserData});
    };
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < impl.previous.size() || now < impl.current.size()) {
        if (now == impl.current.size() ||
            (before < impl.previous.size() && impl.previous[before] < impl.current[now])) {
            report(TriggerContact::Phase::Exit, impl.previous[before++]);
        } else if (before == impl.previous.size() || impl.current[now] < impl.previous[before]) {
            report(TriggerContact::Phase::Enter, impl.current[now++]);
        } else {
            report(TriggerContact::Phase::Stay, impl.current[now++]);
            ++before;
        }
    }
    std::swap(impl.previous, impl.current);
}

}  // namespace Engine
