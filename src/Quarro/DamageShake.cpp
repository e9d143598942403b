/*
 * Subscribes to the player's damage event at Start and plays the shake asset on each hit. A player
 * set beforehand wins over the one found through the scene's level.
 */
#include "Quarro/DamageShake.h"

#include "Quarro/Level.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void DamageShake::Start() {
    if (!m_player) {
        if (const Level* level = Level::InScene(Owner().Scene()))
            m_player = Engine::Ref<Quarro::Player>(level->Player());
    }
    Quarro::Player* player = m_player.Get();
    // Lacking either one, the component logs and does not subscribe; if both are missing, the
    // message names the runner.
    if (!player || !m_shake) {
        Engine::Log::Error("[DamageShake] " + Owner().Name() +
                           (player ? " has no shake to play" : " finds no runner to listen to"));
        return;
    }
    player->AddOnDamageListener(
        [self = Engine::Ref<DamageShake>(this)] {
            if (DamageShake* live = self.Get()) live->OnDamage();
        },
        this);
}

void DamageShake::OnDamage() {
    if (const VantorTools::CameraManager::Shake* shake = m_shake.Get()) shake->Play();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::DamageShake) {
    type.Field("m_shake", &Quarro::DamageShake::m_shake);
    type.Field("m_player", &Quarro::DamageShake::m_player);
}
