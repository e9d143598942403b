#pragma once
// A managed camera over a camera that picks a child by animation state.
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/StateDrivenCamera.h"

namespace VantorTools::CameraManager {

class ManagedStateDrivenCamera final : public ManagedCamera {
    ENGINE_REFLECTABLE();

public:
    // None when the wrapped camera is of another kind.
    Engine::StateDrivenCamera* StateDrivenCamera() const { return stateDrivenCamera.Get(); }

protected:
    void Reset() override { ResetTyped(stateDrivenCamera, "state-driven camera"); }

private:
    Engine::Ref<Engine::StateDrivenCamera> stateDrivenCamera;
};

}  // namespace VantorTools::CameraManager
