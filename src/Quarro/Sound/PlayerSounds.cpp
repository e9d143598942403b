/*
 * Turns the runner's events and state into sound effects by two routes. Start hooks listeners to
 * the damage, death and equip events, which play their clip when called. LateUpdate instead polls
 * the runner, compares its jumping and sneaking with the values of the last pass, and times the
 * footsteps. Without a Player, Start stops early and m_player stays empty, so LateUpdate does
 * nothing. Death sets m_dead, which ends the polled sounds.
 */
#include "Quarro/Sound/PlayerSounds.h"

#include "Quarro/LootItem.h"
#include "Quarro/Sound/GameSounds.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace Quarro::Sound {

void PlayerSounds::Start() {
    Player* player = Owner().GetComponent<Player>();
    if (!player) {
        Engine::Log::Warning("[Sound] " + Owner().Name() + " has player sounds but no player");
        return;
    }
    m_player = player;
    player->AddOnDamageListener([] { GameSounds::Play(Channels::Effects, Clips::Hit); }, this);
    player->AddOnDeathListener(
        [this] {
            m_dead = true;
            GameSounds::Play(Channels::Effects, Clips::Death);
        },
        this);
    // The inventory is optional: without one there are no pickup sounds, and m_inventory stays
    // empty, so OnDestroy has nothing to remove.
    if (Inventory* inventory = Owner().GetComponent<Inventory>()) {
        m_inventory = inventory;
        inventory->OnEquip.Add(this, &PlayerSounds::OnEquip);
    }
}

void PlayerSounds::OnDestroy() {
    if (Inventory* inventory = m_inventory.Get()) inventory->OnEquip.Remove(this, &PlayerSounds::OnEquip);
}

void PlayerSounds::OnEquip(LootItem*, LootItem* equiped, int) {
    if (!equiped) return;
    switch (equiped->Type()) {
        case Inventory::ELootType::Armor: GameSounds::Play(Channels::Effects, Clips::PickupArmor); break;
        case Inventory::ELootType::Helmet: GameSounds::Play(Channels::Effects, Clips::PickupHelmet); break;
        case Inventory::ELootType::Weapon: GameSounds::Play(Channels::Effects, Clips::PickupWeapon); break;
    }
}

void PlayerSounds::LateUpdate() {
    const Player* player = m_player.Get();
    if (!player || m_dead) return;
    // Only a change from false to true plays, so a jump lasting many frames sounds once. The m_was
    // flags must be updated after both tests.
    if (player->IsJumping() && !m_wasJumping) GameSounds::Play(Channels::Effects, Clips::Jump);
    if (player->IsSneaking() && !m_wasSneaking) GameSounds::Play(Channels::Effects, Clips::Sneak);
    m_wasJumping = player->IsJumping();
    m_wasSneaking = player->IsSneaking();
    FollowSteps(*player);
}

void PlayerSounds::FollowSteps(const Player& player) {
    if (!player.IsMoving() || player.IsJumping()) {
        m_untilStep = 0.0f;  // the first step lands as soon as the runner is on its feet again
        return;
    }
    m_untilStep -= Engine::Time::DeltaTime();
    if (m_untilStep > 0.0f) return;
    const bool sneaking = player.IsSneaking();
    GameSounds::PlayStep(sneaking ? m_sneakStepVolume : 1.0f);
    // Adding instead of assigning keeps the overshoot, so the pace holds on average: 0.01 left
    // minus a 0.03 frame is -0.02, and the next running step is due in 0.25, not 0.27.
    m_untilStep += sneaking ? m_sneakStepInterval : m_stepInterval;
    // A frame longer than the interval would leave a debt, paid by a burst of steps; the debt is
    // dropped.
    if (m_untilStep < 0.0f) m_untilStep = 0.0f;
}

}  // namespace Quarro::Sound

ENGINE_REGISTER(Quarro::Sound::PlayerSounds) {
    using S = Quarro::Sound::PlayerSounds;
    type.Field("m_stepInterval", &S::m_stepInterval);
    type.Field("m_sneakStepInterval", &S::m_sneakStepInterval);
    type.Field("m_sneakStepVolume", &S::m_sneakStepVolume);
}
