/*
 * Turns calls about the runner's state into animator parameters, a yaw for the model and a white
 * flash on its meshes. Parameter writes are skipped when there is no animator, while turning and
 * flashing still work. Two calls lean on stored state: the yaw kept by SetDirection reaches the
 * transform only at the next Sneak(false) or Run, and SetMoveSpeed scales by the sneaking flag
 * that Sneak left in the animator.
 */
#include "Quarro/PlayerModelController.h"

#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

void PlayerModelController::Attack(bool value) {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    animator->SetBool(m_slashingParam, value);
    if (value) animator->SetTrigger(m_slashParam);
}

void PlayerModelController::Damage(bool value) {
    if (Engine::Animator* animator = m_animator.Get()) {
        if (value) animator->SetTrigger(m_damageTriggerParam);
        animator->SetBool(m_hurtWalkingParam, value);
    }
    Flash(value);
    // Listeners run for both values, at the start and at the end of being hurt, and without an
    // animator too; they get no argument to tell the two apart.
    m_onDamage.Invoke();
}

// Ends the endless flash tween and gives the meshes their own colours back.
void PlayerModelController::OnDestroy() { Flash(false); }

void PlayerModelController::Flash(bool value) {
    if (m_flash.IsActive()) m_flash.Kill(false);
    // Restore before anything is recorded: a second Flash(true) during the white half would
    // otherwise store white as a mesh's own colour and leave it white for good.
    for (const auto& [mesh, color] : m_flashed) {
        if (Engine::MeshRenderer* renderer = mesh.Get()) renderer->SetColor(color);
    }
    m_flashed.clear();
    if (!value) return;
    for (Engine::MeshRenderer* renderer : Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
        m_flashed.emplace_back(renderer, renderer->GetColor());
    }
    // The tween loops without end, so its callback checks this reference before touching the list,
    // in case the component goes first.
    const Engine::Ref<PlayerModelController> self(this);
    m_flash = Engine::Tweens::Value(
                  0.0f, 1.0f, FlashPeriod,
                  [self](float phase) {
                      if (!self) return;
                      for (const auto& [mesh, color] : self->m_flashed) {
                          if (Engine::MeshRenderer* renderer = mesh.Get()) {
                              // Of each 0.16 s period the first 0.08 s is white and the rest is
                              // the mesh's own colour; alpha is kept throughout.
                              renderer->SetColor(phase < 0.5f ? Engine::Color(1.0f, 1.0f, 1.0f, color.a) : color);
                          }
                      }
                  })
                  .SetEase(Engine::Ease::Linear)
                  .SetLoops(-1);
}

void PlayerModelController::Die() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_dieParam, true);
}

// Jump clears the grounded flag and only this sets it again, so a landing has to end with Run. It
// also leaves the sneaking pose and applies the stored yaw.
void PlayerModelController::Run() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_groundedParam, true);
    Sneak(false);
}

void PlayerModelController::Jump() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_groundedParam, false);
}

void PlayerModelController::Sneak(bool value) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_sneackingParam, value);
    Engine::Vector3 euler = GetTransform().LocalEulerAngles();
    // With a base yaw of 90 and a stored -90 (moving toward +z) the model ends at 0; sneaking, it
    // ends at 270 whatever the direction.
    euler.y = m_yInitRotation + (value ? 180.0f : m_yRotation);
    GetTransform().SetLocalEulerAngles(euler);
}

void PlayerModelController::StartFinish() {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    animator->SetBool(m_startFinishParam, true);
    animator->SetTrigger(m_startFinishTriggerParam);
}

void PlayerModelController::EndFinish() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_endFinishParam, true);
}

void PlayerModelController::SetDirection(const Engine::Vector3& direction) {
    // About world up in the left-handed world: turning from +x toward -z is positive.
    if (direction.x == 0.0f && direction.z == 0.0f) {
        m_yRotation = 0.0f;
        return;
    }
    constexpr float kDegrees = 57.29577951308232f;
    // Negating z gives that sign: (0, 0, 1) yields -90 degrees and (1, 0, -1) yields 45.
    m_yRotation = std::atan2(-direction.z, direction.x) * kDegrees;
}

void PlayerModelController::SetMoveSpeed(float moveSpeed) {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    // A controller without the sneaking parameter counts as not sneaking. With the default factor
    // of 1.25, a speed of 2 is written as 2.5 while sneaking.
    const bool sneaking = animator->HasParameter(m_sneackingParam) && animator->GetBool(m_sneackingParam);
    animator->SetFloat(m_moveSpeedParam, sneaking ? m_lateralSneakSpeed * moveSpeed : moveSpeed);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::PlayerModelController) {
    using C = Quarro::PlayerModelController;
    type.Field("m_animator", &C::m_animator);
    type.Field("m_yInitRotation", &C::m_yInitRotation);
    type.Field("m_lateralSneakSpeed", &C::m_lateralSneakSpeed);
    type.Field("m_onDamage", &C::m_onDamage);
    type.Field("m_yRotation", &C::m_yRotation);
}
