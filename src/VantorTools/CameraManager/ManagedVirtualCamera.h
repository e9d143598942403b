#pragma once
// A managed camera over a simple virtual camera.
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/VirtualCamera.h"

namespace VantorTools::CameraManager {

class ManagedVirtualCamera final : public ManagedCamera {
    ENGINE_REFLECTABLE();

public:
    // None when the wrapped camera is of another kind.
    Engine::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }

protected:
    void Reset() override { ResetTyped(virtualCamera, "simple virtual camera"); }

private:
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
};

}  // namespace VantorTools::CameraManager
