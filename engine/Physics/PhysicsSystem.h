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
    void SyncOne(Collider& collider);
    void Dispatch(const TriggerContact& contact);

    PhysicsWorld m_world;
    std::vector<Ref<Collider>> m_dynamic;  // in the world, enabled or not
    std::vector<Ref<Collider>> m_static;
    std::uint64_t m_layerChanges = 0;
    std::vector<TriggerContact> m_contacts;
};

}  // namespace Engine
