#pragma once
// A managed camera over a weighted mix of child cameras.
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/MixingCamera.h"

namespace VantorTools::CameraManager {

class ManagedMixingCamera final : public ManagedCamera {
    ENGINE_REFLECTABLE();

public:
    // None when the wrapped camera is of another kind.
    Engine::MixingCamera* MixingCamera() const { return mixingCamera.Get(); }

protected:
    void Reset() override { ResetTyped(mixingCamera, "mixing camera"); }

private:
    Engine::Ref<Engine::MixingCamera> mixingCamera;
};

}  // namespace VantorTools::CameraManager
