#pragma once
// The runtime's list of enabled virtual cameras and camera brains. In the cameras phase of each frame (after
// Update, routines, tweens and scene operations, before LateUpdate) every brain picks its live camera,
// lets the cameras follow their targets and places its rendering camera.
#include <cstdint>
#include <vector>

#include "engine/Core/Runtime.h"

namespace Engine {

class CameraBrain;
class VirtualCameraBase;

class VirtualCameraService final : public RuntimeService {
public:
    static VirtualCameraService& Current() { return Runtime::Current().Service<VirtualCameraService>(); }

    // Returns the camera's activation sequence.
    std::uint64_t Add(VirtualCameraBase& camera);
    void Remove(VirtualCameraBase& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

    // The top-level enabled camera of highest priority, the latest enabled on ties; none without one.
    VirtualCameraBase* HighestPriorityCamera() const;
    // Enabled cameras, in the order they were enabled.
    const std::vector<VirtualCameraBase*>& Cameras() const { return m_cameras; }
    const std::vector<CameraBrain*>& Brains() const { return m_brains; }
    bool IsShownByABrain(const VirtualCameraBase& camera) const;

    void OnCameras() override;

private:
    std::vector<VirtualCameraBase*> m_cameras;
    std::vector<CameraBrain*> m_brains;
    std::uint64_t m_nextActivation = 1;
};

}  // namespace Engine
