#pragma once
// Makes an enemy shoot at the runner coming its way: while it lives and the running player is ahead of it
// within range, it fires a projectile every few seconds at where the runner will be if it keeps its course.
// Dodging is the player's part: the shots fly straight.
#include "engine/Assets/Prefab.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

class Enemy;

namespace Quarro {

class EnemyModelController;
class EnemyProjectile;
class Player;

class EnemyShooter : public Engine::Component {
public:
    // Whether `player` is running toward the shooter, ahead of it along the course and within range.
    bool InRange(Player& player) const;
    // Fires one shot at `target` from the muzzle; the projectile, or none without a template.
    EnemyProjectile* Fire(const Engine::Vector3& target);
    // The point the shots leave from.
    Engine::Vector3 MuzzlePosition() const;

    void Start() override;
    void Update() override;

    // Set up by code (tests, spawners).
    void SetProjectile(Engine::Prefab* projectile) { m_projectile = projectile; }
    void SetTuning(float range, float minRange, float fireInterval, float projectileSpeed) {
        m_range = range;
        m_minRange = minRange;
        m_fireInterval = fireInterval;
        m_projectileSpeed = projectileSpeed;
    }

private:
    ENGINE_REFLECTABLE();

    Player* Target();

    Engine::Ref<Enemy> m_enemy;
    Engine::Ref<EnemyModelController> m_visual;
    Engine::Ref<Engine::Prefab> m_projectile;
    Engine::Ref<Engine::Transform> m_muzzle;
    float m_range = 20.0f;
    float m_minRange = 3.0f;
    float m_fireInterval = 1.5f;
    float m_projectileSpeed = 10.0f;
    float m_cooldown = 0.0f;
    Engine::Ref<Player> m_target;
    Engine::Vector3 m_lastTarget{0.0f};
    bool m_hasLastTarget = false;
};

}  // namespace Quarro
