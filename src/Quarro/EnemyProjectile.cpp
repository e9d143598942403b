/*
 * Moves an enemy's shot each frame and turns its first valid contact, or the end of its life, into
 * one explosion. Update and OnTriggerEnter both end in Explode, which sets m_exploded; from then
 * on Update stops moving the shot and just waits to destroy the object.
 */
#include "Quarro/EnemyProjectile.h"

#include "Quarro/Enemy.h"
#include "Quarro/Player.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void EnemyProjectile::Update() {
    const float dt = Engine::Time::DeltaTime();
    m_age += dt;
    if (m_exploded) {
        if (m_age >= m_explosionDuration) Engine::Destroy(Owner());
        return;
    }
    GetTransform().SetPosition(GetTransform().Position() + GetTransform().Forward() * (m_speed * dt));
    // A shot that met nothing fizzles out where it is.
    if (m_age >= m_lifeTime) Explode();
}

void EnemyProjectile::OnTriggerEnter(Engine::Collider& other) {
    // One shot can touch several colliders, so a contact after the explosion, or while destruction
    // is pending, must not damage the player again.
    if (m_exploded || Owner().IsDestroyPending()) return;
    const Enemy* enemy = m_enemy.Get();
    if (Player* player = other.Owner().GetComponentInParent<Player>()) {
        player->Damage(player->Position() - Engine::Vector3(1.0f, 0.0f, 0.0f), ElementName,
                       enemy ? enemy->Position() : GetTransform().Position());
        Explode();
        return;
    }
    // Loot, zones and other shots are flown through, and so is the shooter's own body.
    if (other.IsTrigger()) return;
    if (enemy && other.Owner().GetComponentInParent<Enemy>() == enemy) return;
    Explode();
}

void EnemyProjectile::Explode() {
    if (m_exploded) return;
    m_exploded = true;
    // m_age times the flight first and the explosion after it. Without this reset a shot that
    // fizzled at 5.0 s would already be past the default 0.6 s and vanish on the next Update.
    m_age = 0.0f;
    if (Engine::Collider* collider = Owner().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    if (Engine::SceneObject* graphic = m_graphic.Get()) graphic->SetActive(false);
    if (Engine::ParticleSystem* explosion = m_explosion.Get()) explosion->Play();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::EnemyProjectile) {
    using E = Quarro::EnemyProjectile;
    type.Field("Enemy", &E::m_enemy);
    type.Field("m_speed", &E::m_speed);
    type.Field("m_lifeTime", &E::m_lifeTime);
    type.Field("m_graphic", &E::m_graphic);
    type.Field("m_explosion", &E::m_explosion);
    type.Field("m_explosionDuration", &E::m_explosionDuration);
    type.Method("Explode", &E::Explode);
}
