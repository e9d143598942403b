#include "engine/Physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"

namespace Engine {

namespace {

std::uint64_t Pack(const Collider& collider) {
    return (static_cast<std::uint64_t>(collider.SlotIndex()) << 32) | collider.SlotGeneration();
}

Collider* Unpack(std::uint64_t data) {
    const auto index = static_cast<std::uint32_t>(data >> 32);
    const auto generation = static_cast<std::uint32_t>(data & 0xFFFFFFFFu);
    if (index == 0 || index >= Detail::g_objectSlots.size()) return nullptr;
    const Detail::ObjectSlot& slot = Detail::g_objectSlots[index];
    return slot.generation == generation ? static_cast<Collider*>(slot.object) : nullptr;
}

bool HasRigidbodyAbove(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->Owner().GetComponent<Rigidbody>()) return true;
    }
    return false;
}

}  // namespace

void PhysicsSystem::Register(Collider& collider) {
    Transform& transform = collider.GetTransform();
    if (collider.m_handle == NoCollider) {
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
        (collider.m_dynamic ? m_dynamic : m_static).emplace_back(collider);
    } else {
        m_world.SetEnabled(collider.m_handle, true);
        SyncOne(collider);
    }
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.m_handle == NoCollider) return;
    m_world.Remove(collider.m_handle);
    collider.m_handle = NoCollider;
    auto& list = collider.m_dynamic ? m_dynamic : m_static;
    std::erase_if(list, [&](const Ref<Collider>& c) { return c.Get() == &collider || !c; });
}

void PhysicsSystem::SetEnabled(Collider& collider, bool enabled) {
    if (collider.m_handle != NoCollider) m_world.SetEnabled(collider.m_handle, enabled);
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const { return Unpack(m_world.UserData(id)); }

void PhysicsSystem::SyncOne(Collider& collider) {
    const Transform& transform = collider.GetTransform();
    m_world.SetPose(collider.m_handle, transform.Position(), transform.Rotation(), transform.LossyScale());
    if (m_world.Layer(collider.m_handle) != collider.Owner().Layer()) {
        m_world.SetLayer(collider.m_handle, collider.Owner().Layer());
    }
}

void PhysicsSystem::SyncTransforms(bool includeStatic) {
    const bool layersChanged = m_layerChanges != SceneObject::LayerChanges();
    m_layerChanges = SceneObject::LayerChanges();
    // Poses first, flags after: an object may carry several colliders.
    auto sync = [&](const std::vector<Ref<Collider>>& list) {
        bool any = false;
        for (const Ref<Collider>& ref : list) {
            Collider* collider = ref.Get();
            if (!collider || collider->m_handle == NoCollider) continue;
            if (collider->GetTransform().HasChanged()) {
                SyncOne(*collider);
                any = true;
            } else if (layersChanged && m_world.Layer(collider->m_handle) != collider->Owner().Layer()) {
                m_world.SetLayer(collider->m_handle, collider->Owner().Layer());
            }
        }
        return any;
    };
    const bool movedDynamic = sync(m_dynamic);
    const bool movedStatic = (includeStatic || layersChanged) && sync(m_static);
    if (movedDynamic) {
        for (const Ref<Collider>& ref : m_dynamic) {
            if (Collider* collider = ref.Get()) collider->GetTransform().ClearChanged();
        }
    }
    if (movedStatic) {
        for (const Ref<Collider>& ref : m_static) {
            if (Collider* collider = ref.Get()) collider->GetTransform().ClearChanged();
        }
    }
}

void PhysicsSystem::OnFixedStep(float) {
    SyncTransforms(true);
    m_world.DetectTriggers(m_contacts);
    // Handlers may add or remove colliders; the contacts of this step are already in hand.
    const std::vector<TriggerContact> contacts = m_contacts;
    for (const TriggerContact& contact : contacts) Dispatch(contact);
}

void PhysicsSystem::Dispatch(const TriggerContact& contact) {
    Collider* trigger = Unpack(contact.triggerUserData);
    Collider* other = Unpack(contact.otherUserData);
    if (!trigger || !other) return;  // one of them is gone: nobody is left to tell
    auto tell = [&](Collider& receiverCollider, Collider& subject) {
        SceneObject& object = receiverCollider.Owner();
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
