#pragma once
// The runtime's collision world: keeps collider components in it, follows their transforms, and turns
// each fixed step's trigger contacts into OnTriggerEnter / Stay / Exit calls on both objects' components.
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine {

class Collider;

class PhysicsSystem final : public RuntimeService {
public:
    PhysicsSystem() = default;
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& World() { return m_world; }
    const PhysicsWorld& World() const { return m_world; }

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SetEnabled(Collider& collider, bool enabled);
    // Brings colliders whose transform moved up to date: the dynamic ones before every query, all of them
    // before each fixed step's trigger detection (static colliders rarely move).
    void SyncTransforms(bool includeStatic = false);
    Collider* ColliderOf(ColliderId id) const;

    void OnFixedStep(float fixedDeltaTime) override;
    int Priority() const override { return 100; }

private:
    // A collider in the world with its transform at hand: the sync walks hundreds of them every step, and
    // reaching each transform through its collider and object costs a cache miss apiece.
    struct Tracked {
        Ref<Collider> collider;
        Ref<Transform> transform;  // none once the object has swapped its transform
        bool enabled = true;
    };

    void SyncOne(Collider& collider);
    void Dispatch(const TriggerContact& contact);
    std::vector<Tracked>& ListOf(const Collider& collider);
    // Syncs the moved ones and appends their transforms to `moved`; true when any moved.
    bool SyncList(std::vector<Tracked>& list, bool layersChanged, std::vector<Transform*>& moved);
    // Static colliders' transforms tell the system when they move (level geometry hardly ever does, and
    // visiting hundreds of transforms every step to find that out was most of a step).
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);
    void SyncMovedStatics(std::vector<Transform*>& moved);

    PhysicsWorld m_world;
    std::vector<Tracked> m_dynamic;  // in the world, enabled or not
    std::vector<Tracked> m_static;
    std::vector<Transform*> m_moved;  // scratch of the sync
    // Every watched transform whose changed flag is set is here (some others may be too).
    std::vector<Transform*> m_staticMoved;
    std::uint64_t m_layerChanges = 0;
    std::vector<TriggerContact> m_contacts;
};

}  // namespace Engine
