/*
 * Mixes two camera states by a weight that depends on the time in the blend. Update advances the
 * clock and refreshes both sides, and State then interpolates what they hold, so Update must run
 * first for State to show this frame. When side A is itself a blend, it is updated in place of a
 * camera and gives way to its target camera once complete.
 */
#include "engine/Cameras/CameraBlend.h"

#include <cmath>

#include "engine/Cameras/VirtualCameraBase.h"

namespace Engine {

// m_stateA is declared before m_blendA, so it reads fromBlend before that pointer is moved away;
// swapping the two members would lose the inner blend's state.
CameraBlend::CameraBlend(VirtualCameraBase* from, const CameraState& fromState, std::unique_ptr<CameraBlend> fromBlend,
                         VirtualCameraBase* to, const CameraBlendDefinition& definition)
    : m_cameraA(from),
      m_stateA(fromBlend ? fromBlend->State() : fromState),
      m_blendA(std::move(fromBlend)),
      m_cameraB(to),
      m_stateB(to ? to->State() : fromState),
      m_definition(definition),
      m_duration(definition.Duration()) {}

void CameraBlend::SetDuration(float seconds) { m_duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

void CameraBlend::SetTimeInBlend(float seconds) {
    m_timeInBlend = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

float CameraBlend::BlendWeight() const {
    // Avoids dividing by zero. With a duration of 2, 0.5 seconds in gives t = 0.25.
    if (m_duration <= 0.0f) return 1.0f;
    return m_definition.Weight(m_timeInBlend / m_duration);
}

void CameraBlend::Refresh(const Ref<VirtualCameraBase>& camera, CameraState& state, float deltaTime) {
    VirtualCameraBase* live = camera.Get();
    if (!live) return;
    // A disabled camera is not updated but its state is still read; a destroyed one leaves the
    // last state untouched.
    if (live->IsActiveAndEnabled()) live->UpdateCameraState(deltaTime);
    state = live->State();
}

void CameraBlend::Update(float deltaTime) {
    if (deltaTime > 0.0f) m_timeInBlend += deltaTime;
    if (m_blendA) {
        m_blendA->Update(deltaTime);
        m_stateA = m_blendA->State();
        if (m_blendA->IsComplete()) {
            // The inner blend has arrived: A is its camera from now on.
            m_cameraA = Ref<VirtualCameraBase>(m_blendA->CameraB());
            m_blendA.reset();
        }
    } else {
        Refresh(m_cameraA, m_stateA, deltaTime);
    }
    Refresh(m_cameraB, m_stateB, deltaTime);
}

CameraState CameraBlend::State() const { return CameraState::Lerp(m_stateA, m_stateB, BlendWeight()); }

bool CameraBlend::Uses(const VirtualCameraBase& camera) const {
    if (m_cameraB.Get() == &camera) return true;
    if (m_blendA) return m_blendA->Uses(camera);
    return m_cameraA.Get() == &camera;
}

}  // namespace Engine
