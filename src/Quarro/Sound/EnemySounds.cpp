#include "Quarro/Sound/EnemySounds.h"

#include "Quarro/Sound/GameSounds.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro::Sound {

void EnemySounds::Start() {
    Enemy* enemy = Owner().GetComponent<Enemy>();
    if (!enemy) {
        Engine::Log::Warning("[Sound] " + Owner().Name() + " has enemy sounds but no enemy");
        return;
    }
    m_enemy = enemy;
    m_wasAlive = enemy->IsAlive();
}

void EnemySounds::LateUpdate() {
    // The enemy's fall has no listener of its own: its state is watched instead.
    const Enemy* enemy = m_enemy.Get();
    if (!enemy) return;
    if (m_wasAlive && !enemy->IsAlive()) GameSounds::Play(Channels::Effects, Clips::Kill);
    m_wasAlive = enemy->IsAlive();
}

}  // namespace Quarro::Sound

ENGINE_REGISTER(Quarro::Sound::EnemySounds) {}
