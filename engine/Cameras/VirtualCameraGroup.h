#pragma once
// The base of the cameras made of cameras (blend list, clear shot, state-driven, mixing): their children are
// the virtual cameras on the objects right below them. A group shows one live child, blending to the next
// one when it changes, and hands the brain the result as its own state.
#include <memory>
#include <vector>

#include "engine/Cameras/LiveCamera.h"
#include "engine/Cameras/VirtualCameraBase.h"

namespace Engine {

class VirtualCameraGroup : public VirtualCameraBase {
    ENGINE_REFLECTABLE();

public:
    // Enabled children on active objects, in hierarchy order.
    std::vector<VirtualCameraBase*> ChildCameras() const;
    // The same into a caller's vector (cleared first), so a frame need not allocate.
    void CollectChildCameras(std::vector<VirtualCameraBase*>& children) const;
    VirtualCameraBase* LiveChild() const { return m_live.Camera(); }
    const CameraBlend* ActiveBlend() const { return m_live.Blend(); }
    const CameraBlendDefinition& DefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_defaultBlend = blend; }

protected:
    bool IsShowingChild(const VirtualCameraBase& child) const override;
    // Makes `child` live, blending from the one before with `blend` unless this is the group's first frame
    // (`deltaTime` < 0) or there was none; then brings the live child (and the blend) to this frame and takes
    // the result as the group's state.
    void ShowChild(VirtualCameraBase* child, const CameraBlendDefinition& blend, float deltaTime);
    void ShowChild(VirtualCameraBase* child, float deltaTime) { ShowChild(child, m_defaultBlend, deltaTime); }

    CameraBlendDefinition m_defaultBlend;

private:
    LiveCamera m_live;
};

}  // namespace Engine
