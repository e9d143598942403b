#pragma once
// Shakes the camera each time the runner takes damage: the shake asset is played through the camera
// manager. The runner is the one set in the scene, else the player of this scene's level.
#include "Quarro/Player.h"
#include "VantorTools/CameraManager/Shake.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class DamageShake : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    VantorTools::CameraManager::Shake* ShakeAsset() const { return m_shake.Get(); }
    void SetShakeAsset(VantorTools::CameraManager::Shake* shake) {
        m_shake = Engine::Ref<VantorTools::CameraManager::Shake>(shake);
    }
    Quarro::Player* Player() const { return m_player.Get(); }

    void Start() override;

private:
    void OnDamage();

    Engine::Ref<VantorTools::CameraManager::Shake> m_shake;
    Engine::Ref<Quarro::Player> m_player;
};

}  // namespace Quarro
