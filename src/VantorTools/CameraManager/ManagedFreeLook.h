#pragma once
// A managed camera over a free-look camera orbiting its target on three rigs.
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/FreeLook.h"

namespace VantorTools::CameraManager {

class ManagedFreeLook final : public ManagedCamera {
    ENGINE_REFLECTABLE();

public:
    // None when the wrapped camera is of another kind.
    Engine::FreeLook* FreeLook() const { return freeLook.Get(); }

protected:
    void Reset() override { ResetTyped(freeLook, "free-look camera"); }

private:
    Engine::Ref<Engine::FreeLook> freeLook;
};

}  // namespace VantorTools::CameraManager
