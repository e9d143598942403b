/*
 * Drives the runner along the course. Each Update moves the root forward and sideways, snaps it to
 * the navigation mesh, looks ahead for an enemy to attack, resolves contact with enemies in reach,
 * and only then lets the separate model and the camera target follow. Contact compares levels: the
 * runner either kills the enemy or takes damage, which costs items and so levels, and at level 0
 * costs its life. Attack, jump and damage each set a flag that a delayed call or tween clears, and
 * the other steps read those flags.
 */
#include "Quarro/Player.h"

#include <algorithm>
#include <cmath>

#include "Quarro/Enemy.h"
#include "Quarro/GameManager.h"
#include "Quarro/Level.h"
#include "Quarro/LootItem.h"
#include "Quarro/VibrationManager.h"
#include "engine/Physics/Physics.h"
#include "engine/Text/StringFormat.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Graphics/DebugDraw.h"
#include "engine/Math/SmoothDamp.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/LayerMaskField.h"
#include "engine/Reflection/Registration.h"
#include "VantorTools/Talvex/Command.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

namespace {

// The detection sphere, for the frame: red when a fight starts, blue when nobody is in reach.
void DrawDetection(const Engine::Vector3& at, float radius, const Engine::Color& color) {
    if (Engine::DebugDraw* draw = Engine::DebugDraw::Active()) draw->WireSphere(at, radius, color);
}

void Vibrate(Engine::HapticPreset preset) {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->Vibrate(preset);
}

// The running level, when the game manager is there to have one.
Level* ActiveLevel() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->ActiveLevel() : nullptr;
}

}  // namespace

// The inventory is the source of the level; the cached m_currentLvl only stands in when there is
// no inventory.
int Player::Lvl() const {
    const Inventory* inventory = CharacterInventory();
    return inventory ? inventory->CurrentLvl() : m_currentLvl;
}

Enemy* Player::CurrentEnemy() const { return m_currentEnemy.Get(); }

Engine::Transform* Player::Target() const {
    const Engine::SceneObject* target = m_cameraTarget.Get();
    return target ? &target->GetTransform() : nullptr;
}

// Read from the x axis alone, so the model is taken to be scaled evenly. FindEnemies uses it to
// let the reach grow with the model: a radius of 2 at scale 1.5 reaches 3.
float Player::ModelScale() const {
    const PlayerModelController* visual = m_visual.Get();
    return visual ? visual->GetTransform().LocalScale().x : 1.0f;
}

Engine::Transform* Player::Visual() const {
    const PlayerModelController* visual = m_visual.Get();
    if (!visual || visual->GetTransform().ChildCount() == 0) return nullptr;
    // The first child is returned, so the order of the children under the model controller
    // matters.
    return visual->GetTransform().GetChild(0);
}

void Player::Awake() {
    Character::Awake();
    // The model moves on its own, following the root, so that snaps and jumps look continuous.
    if (PlayerModelController* visual = m_visual.Get()) visual->GetTransform().SetParent(GetTransform().Parent(), true);
    m_yJumpOffset = 0.0f;
    m_isMoving = false;
    m_isJumping = false;
    if (Inventory* inventory = CharacterInventory()) inventory->OnEquip.Add(this, &Player::OnEquipItem);
}

void Player::Start() {
    Character::Start();
    // The label's initial text is the format pattern. It must be read before the first UpdateLvl,
    // which overwrites the label with the formatted number.
    if (const Engine::Label* label = m_lvlText.Get()) m_lvlTextFormat = label->Text();
    UpdateLvl(0, false);
}

void Player::OnDestroy() {
    if (Inventory* inventory = CharacterInventory()) inventory->OnEquip.Remove(this, &Player::OnEquipItem);
}

void Player::Update() {
    PlayerModelController* visual = m_visual.Get();
    // Reset first, so that a runner that is not moving gets speed 0 before the early return.
    if (visual) visual->SetMoveSpeed(0.0f);
    if (!m_isMoving) return;

    const float dt = Engine::Time::DeltaTime();
    const float inputX = m_joystick && CanSteer() ? m_joystick->InputDelta().x : 0.0f;
    float animationSpeed = 5.0f;
    if (m_isSneaking) {
        // The finger's travel per frame, as a rate: the creep looks the same at any frame rate.
        animationSpeed = dt > 0.0f ? m_lateralSpeed * std::abs(inputX) * LateralSpeedFrame / dt : 0.0f;
    } else if (visual) {
        visual->Run();
    }
    if (visual) visual->SetMoveSpeed(animationSpeed);

    // Steering right on screen moves the runner toward -z. The input is already a distance (the finger's
    // travel of this frame): scaled by the frame time again, the same drag steered three times as far at
    // 20 fps as at 60.
    const Engine::Vector3 lateral = IsAttacking()
                                        ? Engine::Vector3(0.0f)
                                        : Engine::Vector3(0.0f, 0.0f, -inputX * m_lateralSpeed * LateralSpeedFrame);
    const Engine::Vector3 forward(m_forwardSpeed * dt, 0.0f, 0.0f);
    const Engine::Vector3 candidate = Position() + forward + lateral;
    // The short search comes first, so that the runner stays close to where it steered; the long
    // one is only a fallback. If both fail the root keeps its place for this frame.
    std::optional<Engine::NavMeshHit> hit = Engine::NavMesh::SamplePosition(candidate, NearSnapDistance);
    if (!hit) hit = Engine::NavMesh::SamplePosition(candidate, FarSnapDistance);
    if (hit) GetTransform().SetPosition(hit->position);

    // The look-ahead runs before the contact check, so an enemy attacked here is already marked
    // and CheckEnemy does not report its kill a second time.
    HitAnticipation();
    CheckEnemy();

    // Follows after the checks, so a knock-back from CheckEnemy is already in the root position
    // the model heads for.
    FollowRoot(dt);
    if (visual) {
        Engine::Transform& model = visual->GetTransform();
        // The jump lifts only the model; the root stays on the mesh, where the sampling and enemy
        // checks need it.
        model.SetPosition(model.Position() + Engine::Vector3(0.0f, m_yJumpOffset, 0.0f));
    }
    if (Engine::Transform* target = Target()) {
        const Engine::Vector3 root = Position();
        const float height = visual ? visual->GetTransform().Position().y : root.y;
        // The target takes the model's height but only 1 / 2.5 of the sideways offset: a root at z
        // = 5 puts it at z = 2, so it swings less than the runner does.
        target->SetPosition(Engine::Vector3(root.x, height, root.z / 2.5f));
    }
}

void Player::OnDrawGizmos() {
    Engine::DebugDraw* draw = Engine::DebugDraw::Active();
    if (!draw || !m_drawArea) return;
    Engine::Vector3 position;
    Engine::Vector3 extend;
    GetHitAnticipationBox(position, extend);
    // The box comes as full sizes, while WireBox is given halves, the same ones the overlap query
    // in HitAnticipation uses.
    draw->WireBox(position, extend * 0.5f, Engine::Quaternion(1, 0, 0, 0), Engine::Color::Red());
    DrawPosition(Position(), m_areaColor);
}

void Player::DrawPosition(const Engine::Vector3& targetPosition, const Engine::Color& color) const {
    Engine::DebugDraw* draw = Engine::DebugDraw::Active();
    if (!draw) return;
    constexpr int Segments = 20;
    const Engine::Vector3 right = GetTransform().Right();
    const Engine::Vector3 forward = GetTransform().Forward();
    for (const float radius : {0.15f, 0.125f, 0.1f, 0.075f, 0.05f}) {
        auto point = [&](int step) {
            // Twenty steps of 18 degrees; the last line ends at step 20, a full turn, which closes
            // the ring at step 0.
            const float angle = 6.28318530718f * static_cast<float>(step) / Segments;
            return targetPosition + (right * std::cos(angle) + forward * std::sin(angle)) * radius;
        };
        for (int step = 0; step < Segments; ++step) draw->Line(point(step), point(step + 1), color);
    }
    draw->WireSphere(targetPosition, 0.025f, color);
}

// Damps the model toward the root. The velocity lives in a member because the damping carries it
// from call to call, and it also gives the model its direction. Resetting it between calls would
// make the motion jerk.
void Player::FollowRoot(float deltaTime) {
    PlayerModelController* visual = m_visual.Get();
    if (!visual) return;
    Engine::Transform& model = visual->GetTransform();
    model.SetPosition(
        Engine::SmoothDamp(model.Position(), Position(), m_visualFollowVelocity, m_visualFollowTime, deltaTime));
    visual->SetDirection(m_visualFollowVelocity);
}

Engine::Tween Player::Move(const Engine::Vector3& position, float duration) {
    Engine::Tween tween = Engine::Tweens::Move(GetTransform(), position, duration);
    // Update follows the root only while the runner is moving, so a scripted move has to drive the
    // model itself. The reference guards against a player destroyed before the tween ends.
    tween.OnUpdate([self = Engine::Ref<Player>(this)] {
        if (self) self->FollowRoot(Engine::Time::DeltaTime());
    });
    return tween;
}

void Player::Jump(const Engine::Vector3& jumpPosition) {
    // A second jump during the arc is ignored; it would run two arcs on the same offset and let
    // the first one end the jump early.
    if (m_isJumping) return;
    Engine::Log::Debug("Jump");
    m_isJumping = true;
    // The root lands at once and the model catches up through FollowRoot, while the arc below adds
    // the height.
    GetTransform().SetPosition(jumpPosition);
    if (PlayerModelController* visual = m_visual.Get()) {
        visual->SetMoveSpeed(0.0f);
        visual->Jump();
    }
    Vibrate(Engine::HapticPreset::LightImpact);

    const Engine::Ref<Player> self(this);
    // The arc rises for one half and falls for the other: a duration of 1 second gives 0.5 up and
    // 0.5 down.
    const float half = m_visualJumpDuration * 0.5f;
    auto setOffset = [self](float value) {
        if (self) self->m_yJumpOffset = value;
    };
    Engine::Sequence arc = Engine::Tweens::NewSequence();
    arc.Append(Engine::Tweens::Value(0.0f, m_visualJumpOffset, half, setOffset));
    arc.Append(Engine::Tweens::Value(m_visualJumpOffset, 0.0f, half, setOffset));
    arc.SetTarget(*this).OnComplete([self] {
        if (!self) return;
        if (PlayerModelController* visual = self->m_visual.Get()) visual->Run();
        // Until this is cleared FindEnemies returns nothing, so the runner passes over enemies
        // without contact.
        self->m_isJumping = false;
    });
}

void Player::Sneak(bool value, SneakZone*) {
    if (PlayerModelController* visual = m_visual.Get()) visual->Sneak(value);
    // While set, FindEnemies returns nothing, so contact neither hurts the runner nor kills an
    // enemy; the look-ahead attack is not held back by it.
    m_isSneaking = value;
    if (value) Vibrate(Engine::HapticPreset::LightImpact);
}

void Player::Die() {
    // A runner dies once, and stops where it died: its burst plays once and it no longer runs on
    // through its killer and over the finish.
    if (m_isDead) return;
    m_isDead = true;
    m_isMoving = false;
    Character::Die();
    if (Engine::Transform* display = LvlDisplay()) display->Owner().SetActive(false);
    if (PlayerModelController* visual = m_visual.Get()) visual->Die();
    if (Engine::Transform* target = Target()) {
        // Eases the camera target back along the course from where it stands at the moment of
        // death.
        Engine::Tweens::Move(*target, target->Position() - Engine::Vector3(DeathCameraDrawBack, 0.0f, 0.0f),
                             DeathCameraDrawBackDuration)
            .SetTarget(*this);
    }
}

void Player::PlayStartFinish() {
    if (PlayerModelController* visual = m_visual.Get()) visual->StartFinish();
}

void Player::PlayTriggerFinish() { m_steeringEnded = true; }

void Player::PlayFinishTap() {
    Vibrate(Engine::HapticPreset::LightImpact);
    if (Engine::ParticleSystem* particles = m_finishTapParticles.Get()) particles->Play();
}

void Player::PlayEndFinish() {
    Vibrate(Engine::HapticPreset::MediumImpact);
    if (PlayerModelController* visual = m_visual.Get()) visual->EndFinish();
}

void Player::UpdateLvl(int lvl, bool growTwean) {
    // Compared before m_currentLvl is overwritten below. Going from 3 to 5 raises the up event,
    // from 5 to 3 the down event, and an unchanged level raises neither.
    if (lvl > m_currentLvl) m_onLvlUp.Invoke();
    else if (lvl < m_currentLvl) m_onLvlDown.Invoke();
    if (Engine::Label* label = m_lvlText.Get()) {
        const Inventory* inventory = CharacterInventory();
        // The label shows the inventory's display value when there is one, which is not
        // necessarily the level stored for comparisons.
        label->SetText(
            Engine::StringFormat::Format(m_lvlTextFormat, inventory ? inventory->CurrentLvlDisplayed() : lvl));
    }
    m_currentLvl = lvl;
    if (PlayerModelController* visual = m_visual.Get()) Grow(lvl, visual->GetTransform(), growTwean);
}

// Gives the centre and full size of the box. With a distance of 4 the centre lies 2 ahead, so the
// box spans from the runner to 4 ahead; a detection radius of 1 makes it 2 wide, one to each side.
// Callers halve the size for half extents.
void Player::GetHitAnticipationBox(Engine::Vector3& position, Engine::Vector3& extend) const {
    // Unrotated: its depth lies along the course.
    position =
        Position() + GetTransform().Forward() * (m_hitAnticipationDistance * 0.5f) + Engine::Vector3(0.0f, 1.0f, 0.0f);
    extend = Engine::Vector3(m_hitAnticipationDistance, 1.0f, 2.0f * m_enemyDetectionRadius);
}

void Player::HitAnticipation() {
    // One attack at a time: nothing new is looked for until the running one has ended.
    if (IsAttacking()) return;
    Engine::Vector3 position;
    Engine::Vector3 extend;
    GetHitAnticipationBox(position, extend);
    for (Engine::Collider* collider :
         Engine::Physics::OverlapBox(position, extend * 0.5f, Engine::Quaternion(1, 0, 0, 0), m_enemyLayer)) {
        Enemy* enemy = collider->Owner().GetComponent<Enemy>();
        // One attack (and one kill string) per enemy, even while its body lies ahead.
        if (!enemy || enemy == m_attackedEnemy.Get() || !enemy->IsAlive()) continue;
        // Set before Attack, which reads it to report the kill, and set even if the enemy is too
        // strong, so that CheckEnemy prefers it on contact.
        m_currentEnemy = enemy;
        if (Lvl() >= enemy->Lvl() && Attack()) m_attackedEnemy = enemy;
        // Only the first fitting enemy is dealt with in a frame. One that was too strong, or whose
        // attack was refused, stays unmarked and is tried again next frame.
        return;
    }
}

bool Player::Attack() {
    // The base class may refuse the attack; then no event is sent and no timer starts, and the
    // callers use the false result to leave the enemy unmarked or to report the kill themselves.
    if (!Character::Attack()) return false;
    DrawDetection(Position(), m_enemyDetectionRadius, Engine::Color::Red());
    if (Level* level = ActiveLevel()) {
        if (const Enemy* enemy = m_currentEnemy.Get()) level->SendCustomEnemyKillEvent(*enemy);
    }
    if (PlayerModelController* visual = m_visual.Get()) visual->Attack(true);
    Engine::Tweens::DelayedCall(
        m_attackDuration,
        [self = Engine::Ref<Player>(this)] {
            if (!self) return;
            if (PlayerModelController* visual = self->m_visual.Get()) visual->Attack(false);
            // Ends the lock that keeps Update from steering and HitAnticipation from looking
            // ahead.
            self->SetIsAttacking(false);
            Engine::Log::Debug("End Attack");
        },
        false);
    return true;
}

std::vector<Enemy*> Player::FindEnemies() const {
    std::vector<Enemy*> enemies;
    if (!m_isMoving || m_isJumping || m_isSneaking) return enemies;
    for (Engine::Collider* collider :
         Engine::Physics::OverlapSphere(Position(), m_enemyDetectionRadius * ModelScale(), m_enemyLayer)) {
        // The component is searched upwards here, so a collider on a child of the enemy counts
        // too. An enemy with several colliders in reach can appear more than once, which does no
        // harm because CheckEnemy picks a single one.
        Enemy* enemy = collider->Owner().GetComponentInParent<Enemy>();
        if (enemy && enemy->IsAlive()) enemies.push_back(enemy);
    }
    if (enemies.empty()) DrawDetection(Position(), m_enemyDetectionRadius, Engine::Color::Blue());
    return enemies;
}

void Player::CheckEnemy() {
    const std::vector<Enemy*> enemies = FindEnemies();
    // During the grace period after a hit, contact does nothing either way: no new damage, but no
    // kill.
    if (enemies.empty() || m_isDamaging) return;
    // The enemy in focus, as long as it is one of those met; otherwise the first of them.
    Enemy* enemy = m_currentEnemy.Get();
    if (!enemy || std::find(enemies.begin(), enemies.end(), enemy) == enemies.end()) {
        enemy = enemies.front();
        m_currentEnemy = enemy;
    }
    // A tie goes to the runner: level 4 beats an enemy of level 4, and only a lower level takes
    // damage.
    if (m_currentLvl < enemy->Lvl()) {
        Damage(Position(), enemy->Owner().Name(), enemy->Position());
    } else {
        // The detection sphere reaches further than the look-ahead box: an enemy met here may not have been
        // attacked yet. Its kill is reported now, while it still has its level, and never again.
        if (enemy->IsAlive() && enemy != m_attackedEnemy.Get()) {
            // Attack sends the kill event itself when it starts. If it is refused, for instance
            // while another attack runs, the event is sent here, so each kill is still reported.
            if (!Attack()) {
                if (Level* level = ActiveLevel()) level->SendCustomEnemyKillEvent(*enemy);
            }
            m_attackedEnemy = enemy;
        }
        Vibrate(Engine::HapticPreset::MediumImpact);
        enemy->Die();
    }
}

void Player::Damage(const Engine::Vector3&, const std::string& elementName, const Engine::Vector3& elementPosition) {
    // Also keeps a dead runner from being set moving again further down.
    if (m_isDamaging || m_isDead) return;
    // With no level left to lose the hit is fatal, and none of the knock-back, item loss or damage
    // event takes place.
    if (m_currentLvl <= 0) {
        Die();
        return;
    }
    m_isDamaging = true;
    if (PlayerModelController* visual = m_visual.Get()) visual->Damage(true);
    // Damage never stops the run.
    m_isMoving = true;
    Vibrate(Engine::HapticPreset::MediumImpact);
    // Knocked back a little (the model follows smoothly): the hit is felt.
    const Engine::Vector3 back = Position() - Engine::Vector3(KnockBackDistance, 0.0f, 0.0f);
    // The knock-back is taken only if the mesh has a point near it; otherwise the runner stays
    // where it is.
    if (const std::optional<Engine::NavMeshHit> hit = Engine::NavMesh::SamplePosition(back, NearSnapDistance)) {
        GetTransform().SetPosition(hit->position);
    }
    // Items go before the event is raised, so its listeners find the level already lowered.
    LooseItems();
    m_onDamage.Invoke();
    if (Level* level = ActiveLevel()) level->SendCustomPlayerDamageEvent(elementName, elementPosition);
    Engine::Tweens::DelayedCall(
        DamageGracePeriod,
        [self = Engine::Ref<Player>(this)] {
            if (!self) return;
            // Ends the grace period: until this call, Damage and CheckEnemy both return early.
            self->m_isDamaging = false;
            if (PlayerModelController* visual = self->m_visual.Get()) visual->Damage(false);
        },
        false);
}

void Player::LooseItems() {
    Inventory* inventory = CharacterInventory();
    if (!inventory) return;
    inventory->RemoveRandomItems(m_nItemDropOnDamage);
    // The level is read again after the removal, so the label, the size and the level events
    // follow what is still worn.
    UpdateLvl(inventory->CurrentLvl(), true);
}

void Player::OnEquipItem(LootItem*, LootItem* equip, int lvl) {
    Vibrate(Engine::HapticPreset::LightImpact);
    // The equip argument can be null, in which case no item event is sent, but the level is still
    // updated.
    if (Level* level = ActiveLevel(); level && equip) level->SendCustomItemEvent(*equip);
    UpdateLvl(lvl, true);
}

}  // namespace Quarro

// Tuning values, scene links and events are registered; run-time state such as the moving, jumping
// and damaging flags is not.
ENGINE_REGISTER(Quarro::Player) {
    using P = Quarro::Player;
    type.Base<Quarro::Character>();
    using VantorTools::Talvex::Command;
    constexpr const char* command = Command::AttributeName;
    type.Field("m_onDamage", &P::m_onDamage);
    type.Field("m_onLvlUp", &P::m_onLvlUp);
    type.Field("m_onLvlDown", &P::m_onLvlDown);
    type.Field("m_joystick", &P::m_joystick);
    type.Field("m_forwardSpeed", &P::m_forwardSpeed).Attr(command, Command(1, 30));
    type.Field("m_lateralSpeed", &P::m_lateralSpeed).Attr(command, Command(100, 400));
    type.Field("m_visual", &P::m_visual);
    type.Field("m_nItemDropOnDamage", &P::m_nItemDropOnDamage);
    type.Field("m_cameraTarget", &P::m_cameraTarget);
    type.Field("m_visualFollowTime", &P::m_visualFollowTime).Attr(command, Command(0.001f, 0.1f));
    type.Field("m_visualJumpOffset", &P::m_visualJumpOffset).Attr(command, Command(0.5f, 4.0f));
    type.Field("m_visualJumpDuration", &P::m_visualJumpDuration).Attr(command, Command(0.25f, 2.0f));
    type.Field("m_enemyLayer", &P::m_enemyLayer);
    type.Field("m_enemyDetectionRadius", &P::m_enemyDetectionRadius).Attr(command, Command(0.05f, 10.0f));
    type.Field("m_attackDuration", &P::m_attackDuration);
    type.Field("m_hitAnticipationDistance", &P::m_hitAnticipationDistance);
    type.Field("m_finishTapParticles", &P::m_finishTapParticles);
    type.Field("m_drawArea", &P::m_drawArea);
    type.Field("m_areaColor", &P::m_areaColor);
    type.Field("m_lvlText", &P::m_lvlText);
    type.Method("Jump", &P::Jump, {"jumpPosition"});
    type.Method("PlayStartFinish", &P::PlayStartFinish);
    type.Method("PlayEndFinish", &P::PlayEndFinish);
    type.Method("LooseItems", &P::LooseItems);
}
