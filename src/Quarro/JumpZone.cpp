/*
 * Turns a collider entering the trigger into a jump of the player. The trigger calls Jump, which
 * ignores whatever does not belong to a player, works out a landing point from the player's
 * present position and hands it to the player.
 */
#include "Quarro/JumpZone.h"

#include "Quarro/LayerConstants.h"
#include "Quarro/Player.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void JumpZone::Awake() {
    TriggerEvent* trigger = m_trigger.Get();
    if (!trigger) {
        Engine::Log::Error("[JumpZone] " + Owner().Name() + " has no trigger: nobody will jump there");
        return;
    }
    trigger->AddOnTriggerEnterListener(this, &JumpZone::Jump);
}

Engine::Vector3 JumpZone::LandingFrom(const Engine::Vector3& position) const {
    // For a player at (10, 0, 0), a forward value of 6 and a lateral value of 0, the ray starts at
    // (16, 4, 0) and finds ground down to y -16.
    Engine::Vector3 landing(position.x + m_forwardValue, position.y + LandingSearchHeight, position.z + m_lateralValue);
    const int ground = Engine::Layers::NameToLayer(LayerConstants::Ground);
    if (ground < 0) {
        Engine::Log::Warning(std::string("[JumpZone] no layer named ") + LayerConstants::Ground +
                             ": landing in the air");
        return landing;
    }
    // Triggers are left out: a zone on the course must not be taken for the ground.
    const auto hit = Engine::Physics::Raycast(landing, Engine::Vector3(0.0f, -1.0f, 0.0f), LandingSearchDepth,
                                              Engine::LayerMask::FromLayer(ground), Engine::QueryTriggers::Ignore);
    // With no ground in reach the landing keeps the search height, 4 above the player.
    if (hit) landing.y = hit->point.y;
    return landing;
}

void JumpZone::Jump(Engine::Collider& other) {
    // The collider may sit on a child of the player's object, so the search goes up through the
    // parents.
    Player* player = other.Owner().GetComponentInParent<Player>();
    if (!player) return;
    player->Jump(LandingFrom(player->GetTransform().Position()));
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::JumpZone) {
    using J = Quarro::JumpZone;
    type.Field("m_trigger", &J::m_trigger);
    type.Field("m_jumpValue", &J::m_jumpValue);
    type.Field("m_forwardValue", &J::m_forwardValue);
    type.Field("m_lateralValue", &J::m_lateralValue);
}
