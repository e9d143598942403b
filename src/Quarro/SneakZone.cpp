/*
 * Relays a trigger's enter and exit events to the player above the collider, passing the zone
 * itself along, and stamps the time of entry for Duration. The subscriptions are made in Awake.
 */
#include "Quarro/SneakZone.h"

#include "Quarro/Player.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

std::string SneakZone::Name() const {
    const Engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().Name() : Owner().Name();
}

// Keeps counting after the player leaves and restarts at the next entry: entered at 12 s, it reads
// 3 at 15 s. Before a first entry it measures from the stored start, 0 by default.
float SneakZone::Duration() const { return static_cast<float>(Engine::Time::TimeSinceStart()) - m_lastSneakStart; }

void SneakZone::Awake() {
    TriggerEvent* trigger = m_trigger.Get();
    if (!trigger) {
        Engine::Log::Error("[SneakZone] " + Owner().Name() + " has no trigger: nobody will sneak there");
        return;
    }
    trigger->AddOnTriggerEnterListener(this, &SneakZone::OnEnter);
    trigger->AddOnTriggerExitListener(this, &SneakZone::OnExit);
}

void SneakZone::OnEnter(Engine::Collider& other) {
    // The mask should let only the player in; anything else that slips through is ignored.
    Player* player = other.Owner().GetComponentInParent<Player>();
    if (!player) return;
    player->Sneak(true, this);
    m_lastSneakStart = static_cast<float>(Engine::Time::TimeSinceStart());
}

void SneakZone::OnExit(Engine::Collider& other) {
    // The search goes up through the parents, so a collider on a child of the player counts too.
    if (Player* player = other.Owner().GetComponentInParent<Player>()) player->Sneak(false, this);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::SneakZone) {
    using S = Quarro::SneakZone;
    type.Field("m_trigger", &S::m_trigger);
    type.Field("m_lastSneakStart", &S::m_lastSneakStart);
}
