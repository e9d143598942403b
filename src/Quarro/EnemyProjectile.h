#pragma once
// A shot fired by an enemy: flies straight along its forward axis and explodes on the player, whom it damages,
// or on the first solid thing it touches (other triggers and its own shooter are flown through).
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"

class Enemy;

namespace Quarro {

class EnemyProjectile : public Engine::Component {
public:
    static constexpr const char* ElementName = "EnemyBullet";

    Enemy* FiringEnemy() const { return m_enemy.Get(); }
    void SetFiringEnemy(Enemy* enemy) { m_enemy = enemy; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool HasExploded() const { return m_exploded; }

    // Stops the shot, hides it and plays the explosion; the object goes once the explosion has played.
    void Explode();

    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // Set up by code (tests, spawners).
    void SetExplosion(Engine::SceneObject* graphic, Engine::ParticleSystem* explosion) {
        m_graphic = graphic;
        m_explosion = explosion;
    }

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Enemy> m_enemy;
    float m_speed = 10.0f;
    float m_lifeTime = 5.0f;
    Engine::Ref<Engine::SceneObject> m_graphic;
    Engine::Ref<Engine::ParticleSystem> m_explosion;
    float m_explosionDuration = 0.6f;
    float m_age = 0.0f;
    bool m_exploded = false;
};

}  // namespace Quarro
