#pragma once
// On an enemy: the kill, heard in the frame the enemy falls.
#include "Quarro/Enemy.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Quarro::Sound {

class EnemySounds final : public Engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Enemy> m_enemy;
    bool m_wasAlive = false;
};

}  // namespace Quarro::Sound
