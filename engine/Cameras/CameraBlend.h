#pragma once
// A running blend from camera A to camera B. A may itself be a blend that was running when B was asked for,
// so an interrupted blend carries on smoothly under the new one. Each side keeps the last state it showed:
// a camera switched off or destroyed during the blend is held where it was.
#include <memory>

#include "engine/Cameras/CameraBlendDefinition.h"
#include "engine/Cameras/CameraState.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Core/Ref.h"

namespace Engine {

class CameraBlend {
public:
    // From camera `from` (last seen in `fromState`), or from the blend `fromBlend` when one is given.
    CameraBlend(VirtualCameraBase* from, const CameraState& fromState, std::unique_ptr<CameraBlend> fromBlend,
                VirtualCameraBase* to, const CameraBlendDefinition& definition);

    // None once destroyed; for A also while A is a blend.
    VirtualCameraBase* CameraA() const { return m_blendA ? nullptr : m_cameraA.Get(); }
    VirtualCameraBase* CameraB() const { return m_cameraB.Get(); }
    const CameraBlend* BlendA() const { return m_blendA.get(); }

    float Duration() const { return m_duration; }
    void SetDuration(float seconds);
    float TimeInBlend() const { return m_timeInBlend; }
    void SetTimeInBlend(float seconds);
    bool IsComplete() const { return m_timeInBlend >= m_duration; }
    // The weight of B now, by the blend's style.
    float BlendWeight() const;
    const CameraBlendDefinition& Definition() const { return m_definition; }

    // Moves the blend on by `deltaTime` (not on the frame it starts: pass 0) and brings both sides to this frame.
    void Update(float deltaTime);
    CameraState State() const;
    // Whether `camera` shows in this blend, on either side.
    bool Uses(const VirtualCameraBase& camera) const;

private:
    static void Refresh(const Ref<VirtualCameraBase>& camera, CameraState& state, float deltaTime);

    Ref<VirtualCameraBase> m_cameraA;
    CameraState m_stateA;
    std::unique_ptr<CameraBlend> m_blendA;
    Ref<VirtualCameraBase> m_cameraB;
    CameraState m_stateB;
    CameraBlendDefinition m_definition;
    float m_duration = 0.0f;
    float m_timeInBlend = 0.0f;
};

}  // namespace Engine
