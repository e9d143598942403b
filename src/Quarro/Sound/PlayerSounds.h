#pragma once
// On the runner: its steps while it runs (softer and slower while sneaking), each pickup by kind, the hits it
// takes, its death, and the moment a jump or a sneak zone takes it. It only listens to the runner and
// watches its state; the runner does not know it is there.
#include "Quarro/Inventory.h"
#include "Quarro/Player.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro::Sound {

class PlayerSounds final : public Engine::Component {
public:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECTABLE();

    void OnEquip(LootItem* removed, LootItem* equiped, int lvl);
    void FollowSteps(const Player& player);

    float m_stepInterval = 0.27f;  // seconds of game time between steps at a run
    float m_sneakStepInterval = 0.45f;
    float m_sneakStepVolume = 0.45f;
    Engine::Ref<Player> m_player;
    Engine::Ref<Inventory> m_inventory;
    float m_untilStep = 0.0f;
    bool m_wasJumping = false;
    bool m_wasSneaking = false;
    bool m_dead = false;
};

}  // namespace Quarro::Sound
