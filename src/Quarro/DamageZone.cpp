/*
 * Passes trigger entries on to the player as damage. Awake subscribes Damage to the trigger, and
 * Damage finds the player behind the collider and hands over a position, an element name and the
 * zone's own position.
 */
#include "Quarro/DamageZone.h"

#include "Quarro/Player.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void DamageZone::Awake() {
    TriggerEvent* trigger = m_trigger.Get();
    if (!trigger) {
        Engine::Log::Error("[DamageZone] " + Owner().Name() + " has no trigger: it will hurt nobody");
        return;
    }
    trigger->AddOnTriggerEnterListener(this, &DamageZone::Damage);
}

std::string DamageZone::ElementName() const {
    const Engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().Name() : Owner().Name();
}

Engine::Vector3 DamageZone::DamagePosition() const {
    // The forward offset runs along world x and the lateral one along world z, so turning the zone
    // does not turn them.
    return GetTransform().Position() + Engine::Vector3(m_forwardValue, 0.0f, m_lateralValue);
}

void DamageZone::Damage(Engine::Collider& other) {
    // Searching the parents lets a collider on a child object count as the player; anything else
    // that enters is ignored.
    Player* player = other.Owner().GetComponentInParent<Player>();
    if (!player) return;
    player->Damage(DamagePosition(), ElementName(), GetTransform().Position());
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::DamageZone) {
    using D = Quarro::DamageZone;
    type.Field("m_trigger", &D::m_trigger);
    type.Field("m_forwardValue", &D::m_forwardValue);
    type.Field("m_lateralValue", &D::m_lateralValue);
}
