#pragma once
// A managed camera over a camera that plays a list of child cameras with blends.
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/BlendListCamera.h"

namespace VantorTools::CameraManager {

class ManagedBlendListCamera final : public ManagedCamera {
    ENGINE_REFLECTABLE();

public:
    // None when the wrapped camera is of another kind.
    Engine::BlendListCamera* BlendListCamera() const { return blendListCamera.Get(); }

protected:
    void Reset() override { ResetTyped(blendListCamera, "blend list camera"); }

private:
    Engine::Ref<Engine::BlendListCamera> blendListCamera;
};

}  // namespace VantorTools::CameraManager
