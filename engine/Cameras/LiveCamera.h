#pragma once
// The camera being shown and the blend into it: what a brain and a camera of cameras both keep. A change of
// camera blends from what was shown (an interrupted blend goes on under the new one) or cuts.
#include <memory>

#include "engine/Cameras/CameraBlend.h"
#include "engine/Cameras/VirtualCameraBase.h"

namespace Engine {

class LiveCamera {
public:
    VirtualCameraBase* Camera() const { return m_camera.Get(); }
    CameraBlend* Blend() const { return m_blend.get(); }
    // Whether `camera` is shown: live, or on a side of the blend.
    bool Shows(const VirtualCameraBase& camera) const;

    // Shows `camera` this frame and brings it (and the blend) to this frame. On a change it blends from
    // `shown`, what was shown until now, when `mayBlend` holds and the blend takes time; otherwise it cuts.
    // True when the camera changed.
    bool Show(VirtualCameraBase* camera, const CameraBlendDefinition& blend, bool mayBlend, const CameraState& shown,
              float deltaTime);
    // Writes the state to show (the blend's, else the camera's); false with nothing to show. A blend that has
    // arrived is dropped here, and `blendEnded` says so.
    bool Output(CameraState& state, bool* blendEnded = nullptr);

private:
    Ref<VirtualCameraBase> m_camera;
    std::unique_ptr<CameraBlend> m_blend;
};

}  // namespace Engine
