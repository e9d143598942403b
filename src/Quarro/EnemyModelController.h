#pragma once
// Drives an enemy model's animation controller: attack, death, and (unused, enemies stand still) speed
// and facing. The strike and the death also burst their particle effects, when the model has them, and a
// beaten model topples backwards and sinks away: no corpse is left standing on the course.
#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class EnemyModelController : public Engine::Component {
public:
    static constexpr const char* m_attackingParam = "Attack";
    static constexpr const char* m_dieParam = "Death";
    static constexpr const char* m_moveSpeedParam = "MoveSpeed";
    static constexpr float m_attackDuration = 0.5f;
    static constexpr float FallDuration = 0.35f;
    static constexpr float SinkDelay = 0.45f;
    static constexpr float SinkDuration = 0.4f;

    float AttackDuration() const { return m_attackDuration; }
    float YRotation() const { return m_yRotation; }
    Engine::Animator* ModelAnimator() const { return m_animator.Get(); }
    void SetAnimator(Engine::Animator* animator) { m_animator = animator; }
    void SetEffects(Engine::ParticleSystem* attackEffect, Engine::ParticleSystem* deathEffect) {
        m_attackEffect = attackEffect;
        m_deathEffect = deathEffect;
    }

    void Attack();
    void Die();
    void SetMoveSpeed(float moveSpeed);
    // Stores the yaw from world +x to the direction on the ground plane (0 for no direction).
    void SetDirection(const Engine::Vector3& direction);

private:
    ENGINE_REFLECTABLE();

    Engine::Animator* AwakeAnimator() const;

    Engine::Ref<Engine::Animator> m_animator;
    float m_yInitRotation = 0.0f;
    float m_lateralSneakSpeed = 1.25f;
    float m_yRotation = 0.0f;
    Engine::Ref<Engine::ParticleSystem> m_attackEffect;
    Engine::Ref<Engine::ParticleSystem> m_deathEffect;
    bool m_fallen = false;
};

}  // namespace Quarro
