#pragma once
// Drives the player model's animation controller through named parameters, and turns the model toward
// its movement direction. While hurt, the model's meshes flash white.
#include <utility>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Tween.h"

namespace Quarro {

class PlayerModelController : public Engine::Component {
public:
    static constexpr const char* m_slashParam = "Slash";
    static constexpr const char* m_slashingParam = "Slashing";
    static constexpr const char* m_moveSpeedParam = "MoveSpeed";
    static constexpr const char* m_groundedParam = "Grounded";
    static constexpr const char* m_sneackingParam = "Sneaking";
    static constexpr const char* m_damageTriggerParam = "DamageTrigger";
    static constexpr const char* m_hurtWalkingParam = "Hurt";
    static constexpr const char* m_dieParam = "Death";
    static constexpr const char* m_startFinishParam = "Finish";
    static constexpr const char* m_startFinishTriggerParam = "FinishTrigger";
    static constexpr const char* m_endFinishParam = "Kill";
    static constexpr float FlashPeriod = 0.16f;

    void Attack(bool value);
    void Damage(bool value);
    void Die();
    void Run();
    void Jump();
    // Sneaking faces the model backwards; otherwise it faces the last movement direction.
    void Sneak(bool value);
    void StartFinish();
    void EndFinish();
    // Stores the yaw from world +x to the direction on the ground plane (0 for no direction).
    void SetDirection(const Engine::Vector3& direction);
    void SetMoveSpeed(float moveSpeed);

    float YRotation() const { return m_yRotation; }
    Engine::Animator* ModelAnimator() const { return m_animator.Get(); }
    void SetAnimator(Engine::Animator* animator) { m_animator = animator; }
    bool IsFlashing() const { return m_flash.IsActive(); }

    void OnDestroy() override;

private:
    ENGINE_REFLECTABLE();

    void Flash(bool value);

    Engine::Ref<Engine::Animator> m_animator;
    float m_yInitRotation = 0.0f;
    float m_lateralSneakSpeed = 1.25f;
    Engine::ListenerList<> m_onDamage;
    float m_yRotation = 0.0f;
    Engine::Tween m_flash;
    std::vector<std::pair<Engine::Ref<Engine::MeshRenderer>, Engine::Color>> m_flashed;  // with their own colours
};

}  // namespace Quarro
