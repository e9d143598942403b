#pragma once
// A managed camera over a camera that picks the child with the best shot.
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/ClearShot.h"

namespace VantorTools::CameraManager {

class ManagedClearShot final : public ManagedCamera {
    ENGINE_REFLECTABLE();

public:
    // None when the wrapped camera is of another kind.
    Engine::ClearShot* ClearShot() const { return clearShot.Get(); }

protected:
    void Reset() override { ResetTyped(clearShot, "clear shot camera"); }

private:
    Engine::Ref<Engine::ClearShot> clearShot;
};

}  // namespace VantorTools::CameraManager
