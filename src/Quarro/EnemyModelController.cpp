#include "Quarro/EnemyModelController.h"

#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

namespace {

// Effects wait switched off, so that a course of enemies does not simulate hundreds of empty ones.
void Burst(Engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->Owner().SetActive(true);
    effect->Play();
}

}  // namespace

// A standing enemy's controller has nothing to play until the model strikes or dies: the scenes may leave it
// switched off until then, and a course of enemies then runs none of them.
Engine::Animator* EnemyModelController::AwakeAnimator() const {
    Engine::Animator* animator = m_animator.Get();
    if (animator && !animator->IsEnabled()) animator->SetEnabled(true);
    return animator;
}

void EnemyModelController::Attack() {
    if (Engine::Animator* animator = AwakeAnimator()) animator->SetTrigger(m_attackingParam);
    Burst(m_attackEffect.Get());
}

void EnemyModelController::Die() {
    if (Engine::Animator* animator = AwakeAnimator()) animator->SetBool(m_dieParam, true);
    Burst(m_deathEffect.Get());
    if (m_fallen) return;
    m_fallen = true;
    // Backwards, away from the runner that faces it, then down to nothing; the model (and its badge) goes.
    Engine::Transform& model = GetTransform();
    const Engine::Vector3 upright = model.LocalEulerAngles();
    Engine::Sequence fall = Engine::Tweens::NewSequence();
    fall.Append(Engine::Tweens::LocalRotate(model, upright + Engine::Vector3(-80.0f, 0.0f, 0.0f), FallDuration)
                    .SetEase(Engine::Ease::InQuad));
    fall.AppendInterval(SinkDelay);
    fall.Append(Engine::Tweens::Scale(model, 0.0f, SinkDuration).SetEase(Engine::Ease::InBack));
    fall.SetTarget(*this).OnComplete([self = Engine::Ref<EnemyModelController>(this)] {
        if (self) self->Owner().SetActive(false);
    });
}

void EnemyModelController::SetMoveSpeed(float moveSpeed) {
    if (Engine::Animator* animator = AwakeAnimator()) animator->SetFloat(m_moveSpeedParam, moveSpeed);
}

void EnemyModelController::SetDirection(const Engine::Vector3& direction) {
    // The same signed yaw as the player's model: turning from +x toward -z is positive.
    if (direction.x == 0.0f && direction.z == 0.0f) {
        m_yRotation = 0.0f;
        return;
    }
    constexpr float kDegrees = 57.29577951308232f;
    m_yRotation = std::atan2(-direction.z, direction.x) * kDegrees;
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::EnemyModelController) {
    using E = Quarro::EnemyModelController;
    type.Field("m_animator", &E::m_animator);
    type.Field("m_yInitRotation", &E::m_yInitRotation);
    type.Field("m_lateralSneakSpeed", &E::m_lateralSneakSpeed);
    type.Field("m_yRotation", &E::m_yRotation);
    type.Field("m_attackEffect", &E::m_attackEffect);
    type.Field("m_deathEffect", &E::m_deathEffect);
}
