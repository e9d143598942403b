#pragma once
// Drives the rendering camera on its own object from the virtual cameras. Each frame, in the runtime's
// cameras phase, it picks the live virtual camera (highest priority, the latest enabled on ties); when that
// changes it blends from what it showed with its default blend (a cut when the style is Cut, the time is 0,
// or the camera it came from is gone); then it writes the camera's pose and lens.
#include <memory>

#include "engine/Cameras/CameraBlend.h"
#include "engine/Cameras/CameraBlendDefinition.h"
#include "engine/Cameras/CameraState.h"
#include "engine/Cameras/LiveCamera.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class Camera;

class CameraBrain final : public Component {
    ENGINE_REFLECTABLE();

public:
    const CameraBlendDefinition& DefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_defaultBlend = blend; }
    // Blends run on game time unless told to ignore the time scale.
    bool IgnoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }

    // The camera shown (or being blended to); none before the first update or when none is enabled.
    VirtualCameraBase* ActiveVirtualCamera() const { return m_live.Camera(); }
    // The running blend, none when not blending. Its duration and time in blend may be changed.
    CameraBlend* ActiveBlend() const { return m_live.Blend(); }
    bool IsBlending() const { return m_live.Blend() != nullptr; }
    // What the rendering camera was given in the last update.
    const CameraState& CurrentCameraState() const { return m_output; }
    // The engine camera on this object, none without one.
    Camera* OutputCamera() const;
    // Whether `camera` is shown now: live or on a side of the running blend.
    bool Shows(const VirtualCameraBase& camera) const;

    // Raised when a new camera goes live: (incoming, outgoing or none).
    CallbackList<VirtualCameraBase*, VirtualCameraBase*> OnCameraActivated;

    // The frame's work; the runtime calls it in its cameras phase.
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;
    ~CameraBrain() override;

private:
    void TellActivated(VirtualCameraBase* incoming, VirtualCameraBase* outgoing);

    CameraBlendDefinition m_defaultBlend;
    bool m_ignoreTimeScale = false;
    LiveCamera m_live;
    CameraState m_output;
    bool m_hasOutput = false;
};

}  // namespace Engine
