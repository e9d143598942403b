/*
 * Drives a standing enemy: its markers follow the main inventory's level, and while it can still
 * strike it looks for a weaker player in a box ahead. Start fills the label, sizes the model,
 * subscribes to level changes and joins the sleep band; Update runs HitAnticipation, which calls
 * Attack. Die and OnDestroy both end the subscription held in m_listenedInventory.
 */
#include "Quarro/Enemy.h"

#include <cmath>

#include "Quarro/CourseSleep.h"
#include "Quarro/Player.h"
#include "engine/Core/Log.h"
#include "engine/Graphics/DebugDraw.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"

using Quarro::Inventory;

int Enemy::Lvl() const {
    const Inventory* inventory = CharacterInventory();
    return inventory ? inventory->CurrentLvl() : 0;
}

void Enemy::Start() {
    Character::Start();
    Inventory* inventory = CharacterInventory();
    if (Engine::Label* label = m_lvlText.Get()) {
        // The label's own text serves as the format and is overwritten by the result, so a
        // placeholder in it is gone after the first pass.
        label->SetText(Engine::StringFormat::Format(label->Text(), inventory ? inventory->CurrentLvlDisplayed() : 0));
    }
    if (Quarro::EnemyModelController* visual = m_visual.Get()) Grow(Lvl(), visual->GetTransform(), false);
    Inventory* main = m_isAlive ? Inventory::Main() : nullptr;
    // Forces the first call below to set the markers, since -1 matches no computed state.
    m_shown = -1;
    if (main) {
        main->OnLevelUpdated.Add(this, &Enemy::OnPlayerLevelUpdate);
        m_listenedInventory = main;
        OnPlayerLevelUpdate(main->CurrentLvl());
    } else {
        OnPlayerLevelUpdate(0);
    }
    if (Engine::SceneObject* ftue = m_ftue.Get()) ftue->SetActive(m_drawFtue);
    Quarro::CourseSleep::Join(Owner());
}

void Enemy::Update() { HitAnticipation(); }

void Enemy::OnDestroy() {
    // After Die the reference is already empty, so nothing is removed twice.
    if (Inventory* main = m_listenedInventory.Get()) main->OnLevelUpdated.Remove(this, &Enemy::OnPlayerLevelUpdate);
    m_listenedInventory.Reset();
}

void Enemy::OnPlayerLevelUpdate(int playerLvl) {
    // Equal levels are no danger. Against an enemy of level 5, a player going from 3 to 4 stays at
    // state 1 and returns early; reaching 5 gives state 0 and swaps the markers.
    const bool danger = playerLvl < Lvl();
    // Every enemy hears every change of the player's level; most of them show the same as before.
    const int shown = (danger ? 1 : 0) | (playerLvl == 0 ? 2 : 0);
    if (shown == m_shown) return;
    m_shown = shown;
    if (Quarro::DisplayLvl* display = m_displayLvl.Get()) display->SetColor(danger);
    if (Engine::SceneObject* stronger = m_stronger.Get()) stronger->SetActive(danger);
    if (Engine::SceneObject* weaker = m_weaker.Get()) weaker->SetActive(!danger);
    if (Engine::SceneObject* deathFeedback = m_deathFeedback.Get()) deathFeedback->SetActive(playerLvl == 0);
}

void Enemy::GetHitAnticipationBox(Engine::Vector3& position, Engine::Vector3& extend) const {
    // The centre lies half the distance ahead and 1 unit up, so with distance 4 and a forward
    // along x the box runs from the enemy to 4 units ahead.
    position = GetTransform().Position() + GetTransform().Forward() * (m_hitAnticipationDistance * 0.5f) +
               Engine::Vector3(0.0f, 1.0f, 0.0f);
    // These are full sizes, which the callers halve for the physics query and the gizmo. Both use
    // an identity rotation, so this distance is measured along world x whichever way the enemy
    // faces.
    extend = Engine::Vector3(m_hitAnticipationDistance, 1.0f, 1.0f);
}

void Enemy::HitAnticipation() {
    // A beaten enemy lies in its death pose; it strikes no more.
    if (IsAttacking() || !m_isAlive) return;
    // Only the player counts in the box, and the main inventory is the player's: while it is nowhere near,
    // the query cannot find it. A long course has hundreds of enemies and the runner is near one or two.
    if (const Inventory* main = Inventory::Main()) {
        // At the default distance of 1 the query is skipped once the main inventory's object is
        // more than 4 units away in x or z.
        const float reach = m_hitAnticipationDistance + 3.0f;  // the box and well beyond the player's collider
        const Engine::Vector3 away = main->GetTransform().Position() - Position();
        if (std::abs(away.x) > reach || std::abs(away.z) > reach) return;
    }
    Engine::Vector3 position;
    Engine::Vector3 extend;
    GetHitAnticipationBox(position, extend);
    Engine::Physics::OverlapBoxNonAlloc(position, extend * 0.5f, Engine::Quaternion(1, 0, 0, 0), m_hits);
    for (Engine::Collider* collider : m_hits) {
        if (collider->Owner().Tag() != "Player") continue;
        const Quarro::Player* player = collider->Owner().GetComponent<Quarro::Player>();
        // An equal level does not provoke a strike. The first collider tagged Player ends the
        // search whether or not it led to one.
        if (player && player->Lvl() < Lvl()) Attack();
        return;
    }
}

void Enemy::OnDrawGizmos() {
    Engine::DebugDraw* draw = Engine::DebugDraw::Active();
    if (!draw) return;
    Engine::Vector3 position;
    Engine::Vector3 extend;
    GetHitAnticipationBox(position, extend);
    draw->WireBox(position, extend * 0.5f, Engine::Quaternion(1, 0, 0, 0), Engine::Color::Red());
}

bool Enemy::Attack() {
    Engine::Log::Debug("Enemy Attack");
    // The base refuses while the flag is set, which keeps the model's strike from playing again.
    if (!Character::Attack()) return false;
    if (Quarro::EnemyModelController* visual = m_visual.Get()) visual->Attack();
    return true;
}

// Does not call Character::Die, so the death listeners are not raised here and no destruction is
// scheduled.
void Enemy::Die() {
    if (Quarro::EnemyModelController* visual = m_visual.Get()) visual->Die();
    m_isAlive = false;
    if (Inventory* main = m_listenedInventory.Get()) main->OnLevelUpdated.Remove(this, &Enemy::OnPlayerLevelUpdate);
    m_listenedInventory.Reset();
    if (Inventory* inventory = CharacterInventory()) inventory->RemoveAllItems();
    // The body stays in its death pose; its level and hints no longer mean anything.
    if (Engine::Transform* display = LvlDisplay()) display->Owner().SetActive(false);
    if (Engine::SceneObject* ftue = m_ftue.Get()) ftue->SetActive(false);
}

ENGINE_REGISTER(::Enemy) {
    using E = ::Enemy;
    type.FormerName("Quarro::Enemy");
    type.Base<Quarro::Character>();
    type.Field("m_visual", &E::m_visual);
    type.Field("m_lvlText", &E::m_lvlText);
    type.Field("m_displayLvl", &E::m_displayLvl);
    type.Field("m_deathFeedback", &E::m_deathFeedback);
    type.Field("m_ftue", &E::m_ftue);
    type.Field("m_weaker", &E::m_weaker);
    type.Field("m_stronger", &E::m_stronger);
    type.Field("m_hitAnticipationDistance", &E::m_hitAnticipationDistance);
    type.Field("m_drawFtue", &E::m_drawFtue);
    type.Field("m_isAlive", &E::m_isAlive);
    type.Method("Die", &E::Die);
}
