#pragma once
// Aims a level's run camera at its runner: the virtual camera on this object follows the runner's camera
// target and looks at it. The level scenes carry it in the RunCamera prefab, whose managed camera, named
// "CameraRun", is made current when the level loads.
#include "Quarro/Player.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class RunCamera : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    static constexpr const char* c_runCamera = "CameraRun";

    // The virtual camera of the run camera registered last with the camera manager (the level being played);
    // none without a manager or a level. Tools tune the run camera through it.
    static Engine::VirtualCamera* Current();

    // The runner followed: the one set in the scene, else the player of this scene's level.
    Quarro::Player* Player() const { return m_player.Get(); }

    void Awake() override;

private:
    Engine::Ref<Quarro::Player> m_player;
};

}  // namespace Quarro
