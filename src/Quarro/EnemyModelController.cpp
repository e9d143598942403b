#include "Quarro/EnemyModelController.h"

#include <cmath>

#include "engine/Reflection/Registration.h"

namespace Quarro {

void EnemyModelController::Attack() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(m_attackingParam);
}

void EnemyModelController::Die() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_dieParam, true);
}

void EnemyModelController::SetMoveSpeed(float moveSpeed) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetFloat(m_moveSpeedParam, moveSpeed);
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
}
