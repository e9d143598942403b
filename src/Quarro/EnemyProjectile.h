#pragma once
// A shot fired by an enemy: flies straight along its forward axis and damages the player it touches.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class Enemy;

class EnemyProjectile : public Engine::Component {
public:
    static constexpr const char* ElementName = "EnemyBullet";

    Enemy* FiringEnemy() const { return m_enemy.Get(); }
    void SetFiringEnemy(Enemy* enemy) { m_enemy = enemy; }
    void SetSpeed(float speed) { m_speed = speed; }

    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Enemy> m_enemy;
    float m_speed = 10.0f;
    float m_lifeTime = 5.0f;
    float m_age = 0.0f;
};

}  // namespace Quarro
