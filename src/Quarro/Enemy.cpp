#include "Quarro/Enemy.h"

#include "Quarro/DisplayColor.h"
#include "Quarro/Player.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"

namespace Quarro {

int Enemy::Lvl() const {
    const Inventory* inventory = CharacterInventory();
    return inventory ? inventory->CurrentLvl() : 0;
}

void Enemy::Start() {
    Character::Start();
    Inventory* inventory = CharacterInventory();
    if (Engine::Label* label = m_lvlText.Get()) {
        label->SetText(Engine::StringFormat::Format(label->Text(), inventory ? inventory->CurrentLvlDisplayed() : 0));
    }
    if (EnemyModelController* visual = m_visual.Get()) Grow(Lvl(), visual->GetTransform(), false);
    Inventory* main = m_isAlive ? Inventory::Main() : nullptr;
    if (main) {
        main->OnLevelUpdated.Add(this, &Enemy::OnPlayerLevelUpdate);
        m_listenedInventory = main;
        OnPlayerLevelUpdate(main->CurrentLvl());
    } else {
        OnPlayerLevelUpdate(0);
    }
    if (Engine::SceneObject* ftue = m_ftue.Get()) ftue->SetActive(m_drawFtue);
}

void Enemy::Update() { HitAnticipation(); }

void Enemy::OnDestroy() {
    if (Inventory* main = m_listenedInventory.Get()) main->OnLevelUpdated.Remove(this, &Enemy::OnPlayerLevelUpdate);
    m_listenedInventory.Reset();
}

void Enemy::OnPlayerLevelUpdate(int playerLvl) {
    const bool danger = playerLvl < Lvl();
    DisplayColor::Set(m_displayLvl.Get(), danger);
    if (Engine::SceneObject* stronger = m_stronger.Get()) stronger->SetActive(danger);
    if (Engine::SceneObject* weaker = m_weaker.Get()) weaker->SetActive(!danger);
    if (Engine::SceneObject* deathFeedback = m_deathFeedback.Get()) deathFeedback->SetActive(playerLvl == 0);
}

void Enemy::GetHitAnticipationBox(Engine::Vector3& position, Engine::Vector3& extend) const {
    position = GetTransform().Position() + GetTransform().Forward() * (m_hitAnticipationDistance * 0.5f) +
               Engine::Vector3(0.0f, 1.0f, 0.0f);
    extend = Engine::Vector3(m_hitAnticipationDistance, 1.0f, 1.0f);
}

void Enemy::HitAnticipation() {
    // A beaten enemy lies in its death pose; it strikes no more.
    if (IsAttacking() || !m_isAlive) return;
    Engine::Vector3 position;
    Engine::Vector3 extend;
    GetHitAnticipationBox(position, extend);
    Engine::Physics::OverlapBoxNonAlloc(position, extend * 0.5f, Engine::Quaternion(1, 0, 0, 0), m_hits);
    for (Engine::Collider* collider : m_hits) {
        if (collider->Owner().Tag() != "Player") continue;
        const Player* player = collider->Owner().GetComponent<Player>();
        if (player && player->Lvl() < Lvl()) Attack();
        return;
    }
}

bool Enemy::Attack() {
    Engine::Log::Info("Enemy Attack");
    if (!Character::Attack()) return false;
    if (EnemyModelController* visual = m_visual.Get()) visual->Attack();
    return true;
}

void Enemy::Die() {
    if (EnemyModelController* visual = m_visual.Get()) visual->Die();
    m_isAlive = false;
    if (Inventory* main = m_listenedInventory.Get()) main->OnLevelUpdated.Remove(this, &Enemy::OnPlayerLevelUpdate);
    m_listenedInventory.Reset();
    if (Inventory* inventory = CharacterInventory()) inventory->RemoveAllItems();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::Enemy) {
    using E = Quarro::Enemy;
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
