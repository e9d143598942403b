#include "Quarro/EnemyProjectile.h"

#include "Quarro/Enemy.h"
#include "Quarro/Player.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void EnemyProjectile::Update() {
    const float dt = Engine::Time::DeltaTime();
    GetTransform().SetPosition(GetTransform().Position() + GetTransform().Forward() * (m_speed * dt));
    m_age += dt;
    if (m_age >= m_lifeTime) Engine::Destroy(Owner());
}

void EnemyProjectile::OnTriggerEnter(Engine::Collider& other) {
    Player* player = other.Owner().GetComponentInParent<Player>();
    if (!player || Owner().IsDestroyPending()) return;
    const Enemy* enemy = m_enemy.Get();
    player->Damage(player->Position() - Engine::Vector3(1.0f, 0.0f, 0.0f), ElementName,
                   enemy ? enemy->Position() : GetTransform().Position());
    Engine::Destroy(Owner());
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::EnemyProjectile) {
    using E = Quarro::EnemyProjectile;
    type.Field("Enemy", &E::m_enemy);
    type.Field("m_speed", &E::m_speed);
    type.Field("m_lifeTime", &E::m_lifeTime);
}
