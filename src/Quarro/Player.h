#pragma once
// The runner. Once the level sets it moving it advances along +x at a constant speed, is steered sideways
// by the joystick and snaps each step onto the navigation mesh. Its model follows the root smoothly (so
// jumps and snaps look continuous), and a camera target follows too.
#include <functional>
#include <string>
#include <vector>

#include "Quarro/Character.h"
#include "Quarro/PlayerModelController.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Label.h"

class Enemy;

namespace Quarro {

class LootItem;
class SneakZone;

class Player : public Character {
public:
    // Maximum distances of the navigation mesh snap: near first, then the fallback.
    static constexpr float NearSnapDistance = 0.3f;
    static constexpr float FarSnapDistance = 4.0f;
    // The joystick reports the finger's travel of the frame, so the lateral step is that travel times
    // `m_lateralSpeed` at the frame length the speed was tuned for, whatever the frame rate.
    static constexpr float LateralSpeedFrame = 1.0f / 60.0f;

    bool IsMoving() const { return m_isMoving; }
    void SetIsMoving(bool value) { m_isMoving = value && !m_isDead; }
    bool IsDamaging() const { return m_isDamaging; }
    bool IsJumping() const { return m_isJumping; }
    bool IsSneaking() const { return m_isSneaking; }
    bool IsDead() const { return m_isDead; }
    // The joystick steers from the first touch until the finish trigger or death.
    bool CanSteer() const { return m_isMoving && !m_steeringEnded && !m_isDead; }

    // The camera target's transform.
    Engine::Transform* Target() const;
    // The model itself: the first child of the visual model's transform.
    Engine::Transform* Visual() const;
    PlayerModelController* ModelController() const { return m_visual.Get(); }
    // How far the runner has grown: the scale Grow gives the visual model's own transform.
    float ModelScale() const;
    // The inventory's level (the level last applied when there is no inventory).
    int Lvl() const;
    // The level last applied by UpdateLvl.
    int CurrentLvl() const { return m_currentLvl; }
    Enemy* CurrentEnemy() const;

    // Moves the root to `position`; the model follows through the move. Returned so callers can chain it.
    Engine::Tween Move(const Engine::Vector3& position, float duration);
    // Teleports the root to the landing point and plays the model's arc; ignored while jumping.
    void Jump(const Engine::Vector3& jumpPosition);
    void Sneak(bool value, SneakZone* sneakZone);
    void Die() override;

    // Finish hooks.
    void PlayStartFinish();
    void PlayTriggerFinish();
    void PlayFinishTap();
    void PlayEndFinish();

    // Applies a level: what is shown of it and the model's size.
    void UpdateLvl(int lvl, bool growTwean);

    // Combat. Fights compare unscaled levels; a tie goes to the player.
    bool Attack() override;
    // Looks a short way ahead for an enemy and starts the attack early when it can be beaten.
    void HitAnticipation();
    void GetHitAnticipationBox(Engine::Vector3& position, Engine::Vector3& extend) const;
    // Living enemies within the detection radius (which grows with the model); empty while not running,
    // jumping or sneaking.
    std::vector<Enemy*> FindEnemies() const;
    void CheckEnemy();
    // Costs items and starts a two-second grace period; at level 0 the player dies. `damagePosition` is
    // not used.
    void Damage(const Engine::Vector3& damagePosition, const std::string& elementName,
                const Engine::Vector3& elementPosition);
    void LooseItems();
    void OnEquipItem(LootItem* removed, LootItem* equip, int lvl);
    void AddOnLvlUpListener(std::function<void()> action, const Engine::Object* owner = nullptr) {
        m_onLvlUp.AddListener(std::move(action), owner);
    }
    void AddOnLevelDownListener(std::function<void()> action, const Engine::Object* owner = nullptr) {
        m_onLvlDown.AddListener(std::move(action), owner);
    }
    void AddOnDamageListener(std::function<void()> action, const Engine::Object* owner = nullptr) {
        m_onDamage.AddListener(std::move(action), owner);
    }
    static constexpr float DamageGracePeriod = 2.0f;
    // How far a hit throws the runner back down the course.
    static constexpr float KnockBackDistance = 1.0f;
    // How far the camera target draws back from a dead runner: the camera then shows the runner and its
    // killer above the lose screen's button, which sits where a thumb rests.
    static constexpr float DeathCameraDrawBack = 5.0f;
    static constexpr float DeathCameraDrawBackDuration = 0.8f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // While `m_drawArea`: the look-ahead box in red and the target position (the root) in the area colour.
    void OnDrawGizmos() override;
    // Rings around `targetPosition` in the plane of the root's right and forward axes, and a dot at it.
    void DrawPosition(const Engine::Vector3& targetPosition, const Engine::Color& color) const;

    // Set up by code (tests, spawners).
    void SetJoystick(VantorTools::VirtualJoysticks::VirtualJoystick* joystick) { m_joystick = joystick; }
    void SetSpeeds(float forwardSpeed, float lateralSpeed) {
        m_forwardSpeed = forwardSpeed;
        m_lateralSpeed = lateralSpeed;
    }

protected:
    void SetIsDamaging(bool value) { m_isDamaging = value; }

private:
    ENGINE_REFLECTABLE();

    void FollowRoot(float deltaTime);

    Engine::ListenerList<> m_onDamage;
    Engine::ListenerList<> m_onLvlUp;
    Engine::ListenerList<> m_onLvlDown;
    Engine::Ref<VantorTools::VirtualJoysticks::VirtualJoystick> m_joystick;
    float m_forwardSpeed = 1.0f;
    float m_lateralSpeed = 260.0f;
    Engine::Ref<PlayerModelController> m_visual;
    int m_nItemDropOnDamage = 1;
    Engine::Ref<Engine::SceneObject> m_cameraTarget;
    Engine::Vector3 m_visualFollowVelocity{0.0f};
    float m_visualFollowTime = 0.05f;
    float m_visualJumpOffset = 1.0f;
    float m_visualJumpDuration = 0.5f;
    Engine::LayerMask m_enemyLayer;
    float m_enemyDetectionRadius = 2.0f;
    float m_attackDuration = 1.25f;
    float m_hitAnticipationDistance = 1.0f;
    Engine::Ref<Engine::ParticleSystem> m_finishTapParticles;
    bool m_drawArea = true;
    Engine::Color m_areaColor{0.0f, 1.0f, 0.0f, 1.0f};
    float m_yJumpOffset = 0.0f;
    Engine::Ref<Engine::Label> m_lvlText;
    Engine::Ref<Enemy> m_currentEnemy;
    Engine::Ref<Enemy> m_attackedEnemy;
    std::string m_lvlTextFormat;
    int m_currentLvl = 0;
    bool m_isDamaging = false;
    bool m_isMoving = false;
    bool m_isJumping = false;
    bool m_isSneaking = false;
    bool m_isDead = false;
    bool m_steeringEnded = false;
};

}  // namespace Quarro
