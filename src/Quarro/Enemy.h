#pragma once
// A standing enemy: shows its level and whether the player can beat it, strikes once at a weaker player
// that comes close, and on death drops everything it wears. It lives outside the game's namespace; the
// scenes written before it moved still name it "Quarro::Enemy", which the registry keeps as a former name.
#include <vector>

#include "Quarro/Character.h"
#include "Quarro/DisplayLvl.h"
#include "Quarro/EnemyModelController.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Label.h"

class Enemy : public Quarro::Character {
public:
    int Lvl() const;
    float AttackDuration() const { return 0.5f; }
    bool IsAlive() const { return m_isAlive; }

    // Strikes at most once: nothing clears the attacking flag afterwards.
    bool Attack() override;
    // Death pose and dropped items; the object and its collider stay, its level display and hint go.
    void Die() override;
    void OnPlayerLevelUpdate(int playerLvl);
    void HitAnticipation();
    void GetHitAnticipationBox(Engine::Vector3& position, Engine::Vector3& extend) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The look-ahead box, red.
    void OnDrawGizmos() override;

    // Set up by code (tests, spawners).
    void SetMarkers(Engine::SceneObject* weaker, Engine::SceneObject* stronger, Engine::SceneObject* deathFeedback) {
        m_weaker = weaker;
        m_stronger = stronger;
        m_deathFeedback = deathFeedback;
    }

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Quarro::EnemyModelController> m_visual;
    Engine::Ref<Engine::Label> m_lvlText;
    Engine::Ref<Quarro::DisplayLvl> m_displayLvl;
    Engine::Ref<Engine::SceneObject> m_deathFeedback;
    Engine::Ref<Engine::SceneObject> m_ftue;
    Engine::Ref<Engine::SceneObject> m_weaker;
    Engine::Ref<Engine::SceneObject> m_stronger;
    float m_hitAnticipationDistance = 1.0f;
    bool m_drawFtue = false;
    bool m_isAlive = true;
    Engine::Ref<Quarro::Inventory> m_listenedInventory;
    std::vector<Engine::Collider*> m_hits;  // this frame's query only
    int m_shown = -1;  // what the markers show: 1 danger, 2 a player of level 0; -1 before the first showing
};
