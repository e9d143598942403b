/*
 * Keeps the collision world in step with the collider components and reports trigger contacts to
 * them. Register stores a packed slot index and generation with each world collider, and query
 * answers and contacts find their component again through it. Dynamic colliders are polled for
 * movement on each sync, while static ones have their transforms report to m_staticMoved. A fixed
 * step syncs, detects triggers and then dispatches. Changed flags are cleared only after the poses
 * have been read.
 */
#include "engine/Physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"

namespace Engine {

namespace {

// Index 5 with generation 2 packs to 0x0000000500000002. Unlike a pointer, the pair can still be
// checked after the collider is gone.
std::uint64_t Pack(const Collider& collider) {
    return (static_cast<std::uint64_t>(collider.SlotIndex()) << 32) | collider.SlotGeneration();
}

// Gives null for index 0, which covers the 0 that PhysicsWorld::UserData returns for an unknown
// id, and for a slot whose generation differs from the packed one. The cast relies on the data
// coming from Pack, which takes only colliders.
Collider* Unpack(std::uint64_t data) {
    const auto index = static_cast<std::uint32_t>(data >> 32);
    const auto generation = static_cast<std::uint32_t>(data & 0xFFFFFFFFu);
    if (index == 0 || index >= Detail::g_objectSlots.size()) return nullptr;
    const Detail::ObjectSlot& slot = Detail::g_objectSlots[index];
    return slot.generation == generation ? static_cast<Collider*>(slot.object) : nullptr;
}

// The walk starts at the object itself, so its own Rigidbody counts as much as an ancestor's.
bool HasRigidbodyAbove(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->Owner().GetComponent<Rigidbody>()) return true;
    }
    return false;
}

// Colliders of the object that are static and in the world.
template <class Visit>
void ForEachStaticCollider(SceneObject& object, Visit&& visit) {
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->Handle() != NoCollider && !collider->IsDynamic()) visit(*collider);
    }
}

}  // namespace

// Watched transforms point at m_staticMoved, a member of this object, so they must let go of it
// before it is destroyed.
PhysicsSystem::~PhysicsSystem() {
    for (const Tracked& tracked : m_static) {
        if (Collider* collider = tracked.collider.Get()) collider->GetTransform().SetChangeList(nullptr);
    }
}

void PhysicsSystem::Watch(Transform& transform) {
    transform.SetChangeList(&m_staticMoved);
    // A transform that moved before it was watched is queued by hand. The search keeps it from
    // being listed twice.
    if (transform.HasChanged() &&
        std::find(m_staticMoved.begin(), m_staticMoved.end(), &transform) == m_staticMoved.end()) {
        m_staticMoved.push_back(&transform);
    }
}

// Colliders on one object share its transform, so watching ends only with the last static one.
// Unregister resets the handle before calling this, which keeps the leaving collider from counting
// itself.
void PhysicsSystem::Unwatch(Transform& transform) {
    bool othersLeft = false;
    ForEachStaticCollider(transform.Owner(), [&](Collider&) { othersLeft = true; });
    if (othersLeft || transform.ChangeList() != &m_staticMoved) return;
    transform.SetChangeList(nullptr);
    // The list holds raw pointers that the next sync would follow, so an unwatched transform must
    // not stay in it.
    std::erase(m_staticMoved, &transform);
}

// The first call adds the collider to the world; later calls, while it still has a handle, enable
// it again.
void PhysicsSystem::Register(Collider& collider) {
    Transform& transform = collider.GetTransform();
    if (collider.m_handle == NoCollider) {
        // Must be set before desc.isStatic and ListOf below read it.
        collider.m_dynamic = HasRigidbodyAbove(collider.Owner());
        ColliderDesc desc;
        desc.shape = collider.Shape();
        desc.layer = collider.Owner().Layer();
        desc.isTrigger = collider.m_isTrigger;
        desc.isStatic = !collider.m_dynamic;
        desc.userData = Pack(collider);
        desc.position = transform.Position();
        desc.rotation = transform.Rotation();
        desc.scale = transform.LossyScale();
        collider.m_handle = m_world.Add(desc);
        ListOf(collider).push_back({Ref<Collider>(collider), Ref<Transform>(transform), true});
    } else {
        SetEnabled(collider, true);
        // Syncs skip disabled colliders, so the pose in the world may be out of date by now.
        SyncOne(collider);
    }
    if (!collider.m_dynamic) Watch(transform);
}

// The list follows m_dynamic, so that flag must not change while the collider is registered, or
// Unregister and SetEnabled would search the wrong list.
std::vector<PhysicsSystem::Tracked>& PhysicsSystem::ListOf(const Collider& collider) {
    return collider.m_dynamic ? m_dynamic : m_static;
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.m_handle == NoCollider) return;
    m_world.Remove(collider.m_handle);
    collider.m_handle = NoCollider;
    // Also drops entries whose collider reference has gone empty.
    std::erase_if(ListOf(collider), [&](const Tracked& t) { return t.collider.Get() == &collider || !t.collider; });
    if (!collider.m_dynamic) Unwatch(collider.GetTransform());
}

void PhysicsSystem::SetEnabled(Collider& collider, bool enabled) {
    if (collider.m_handle == NoCollider) return;
    m_world.SetEnabled(collider.m_handle, enabled);
    for (Tracked& tracked : ListOf(collider)) {
        if (tracked.collider.Get() == &collider) tracked.enabled = enabled;
    }
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const { return Unpack(m_world.UserData(id)); }

// Needs a valid handle, which the callers check. It leaves the changed flag set, because other
// colliders on the same object may still have to read it.
void PhysicsSystem::SyncOne(Collider& collider) {
    const Transform& transform = collider.GetTransform();
    m_world.SetPose(collider.m_handle, transform.Position(), transform.Rotation(), transform.LossyScale());
    if (m_world.Layer(collider.m_handle) != collider.Owner().Layer()) {
        m_world.SetLayer(collider.m_handle, collider.Owner().Layer());
    }
}

bool PhysicsSystem::SyncList(std::vector<Tracked>& list, bool layersChanged, std::vector<Transform*>& moved) {
    bool any = false;
    for (Tracked& tracked : list) {
        Transform* transform = tracked.transform.Get();
        // Usually only the transform is touched. The collider is fetched early just to renew a
        // lost transform reference or to compare layers, and the layer is updated even while the
        // collider is disabled.
        if (!transform || layersChanged) {
            Collider* collider = tracked.collider.Get();
            if (!collider || collider->m_handle == NoCollider) continue;
            transform = &collider->GetTransform();
            tracked.transform = Ref<Transform>(transform);
            if (layersChanged && m_world.Layer(collider->m_handle) != collider->Owner().Layer()) {
                m_world.SetLayer(collider->m_handle, collider->Owner().Layer());
            }
        }
        // A disabled collider is brought up to date when it is enabled again.
        if (!tracked.enabled || !transform->HasChanged()) continue;
        Collider* collider = tracked.collider.Get();
        if (!collider || collider->m_handle == NoCollider) continue;
        SyncOne(*collider);
        moved.push_back(transform);
        any = true;
    }
    return any;
}

void PhysicsSystem::SyncTransforms(bool includeStatic) {
    // One counter serves all objects, so a difference says only that some layer changed somewhere,
    // and both lists then have to be checked.
    const bool layersChanged = m_layerChanges != SceneObject::LayerChanges();
    m_layerChanges = SceneObject::LayerChanges();
    // Poses first, flags after: an object may carry several colliders.
    m_moved.clear();
    SyncList(m_dynamic, layersChanged, m_moved);
    if (layersChanged) {
        // This pass also syncs the statics that moved, so SyncMovedStatics is not needed as well.
        SyncList(m_static, layersChanged, m_moved);
    } else if (includeStatic) {
        SyncMovedStatics(m_moved);
    }
    // A query's sync keeps the list, so that the next fixed step still finds the statics that
    // moved.
    if (includeStatic) m_staticMoved.clear();
    for (Transform* transform : m_moved) transform->ClearChanged();
}

void PhysicsSystem::SyncMovedStatics(std::vector<Transform*>& moved) {
    for (Transform* transform : m_staticMoved) {
        // The flag may already be clear when a layer change made an earlier query sync this
        // transform while it stayed listed.
        if (!transform->HasChanged()) continue;
        bool synced = false;
        // A disabled collider is brought up to date when it is enabled again (and watched again then).
        ForEachStaticCollider(transform->Owner(), [&](Collider& collider) {
            if (!m_world.IsEnabled(collider.m_handle)) return;
            SyncOne(collider);
            synced = true;
        });
        // With only disabled colliders the flag stays set, and Watch uses it to queue the
        // transform when one is enabled again.
        if (synced) moved.push_back(transform);
    }
}

void PhysicsSystem::OnFixedStep(float) {
    // Statics are included here, so triggers are tested against current poses.
    SyncTransforms(true);
    m_world.DetectTriggers(m_contacts);
    // Handlers may add or remove colliders; the contacts of this step are already in hand.
    const std::vector<TriggerContact> contacts = m_contacts;
    for (const TriggerContact& contact : contacts) Dispatch(contact);
}

// Tells the trigger's object first, then the other's. A handler may destroy either collider, so
// both are looked up again before the second round, which is dropped if one is gone.
void PhysicsSystem::Dispatch(const TriggerContact& contact) {
    Collider* trigger = Unpack(contact.triggerUserData);
    Collider* other = Unpack(contact.otherUserData);
    if (!trigger || !other) return;  // one of them is gone: nobody is left to tell
    auto tell = [&](Collider& receiverCollider, Collider& subject) {
        SceneObject& object = receiverCollider.Owner();
        // Goes by index and reads the size again each turn, since a handler that adds a component
        // could invalidate iterators.
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            Component& component = *object.Components()[i];
            if (!(ComponentSetup::Hooks(component) & kHookTriggers)) continue;
            // An exit still reaches a component that was just switched off, as its counterpart did.
            if (contact.phase != TriggerContact::Phase::Exit && !component.IsActiveAndEnabled()) continue;
            if (component.IsDestroyPending()) continue;
            switch (contact.phase) {
                case TriggerContact::Phase::Enter: component.OnTriggerEnter(subject); break;
                case TriggerContact::Phase::Stay: component.OnTriggerStay(subject); break;
                case TriggerContact::Phase::Exit: component.OnTriggerExit(subject); break;
            }
        }
    };
    Ref<Collider> otherRef(other);
    tell(*trigger, *other);
    if (Collider* still = otherRef.Get()) {
        if (Collider* triggerStill = Unpack(contact.triggerUserData)) tell(*still, *triggerStill);
    }
}

}  // namespace Engine
