/*
 * Keeps the camera being shown and an optional blend into it. Show is meant to run before Output
 * in a frame: it settles the camera and advances the blend, and Output then reads the state.
 */
#include "engine/Cameras/LiveCamera.h"

namespace Engine {

bool LiveCamera::Shows(const VirtualCameraBase& camera) const {
    return m_camera.Get() == &camera || (m_blend && m_blend->Uses(camera));
}

bool LiveCamera::Show(VirtualCameraBase* camera, const CameraBlendDefinition& blend, bool mayBlend,
                      const CameraState& shown, float deltaTime) {
    VirtualCameraBase* previous = m_camera.Get();
    // Runs before the change check so that a blend about to be interrupted is already at this
    // frame when the new one takes it over.
    if (m_blend) m_blend->Update(deltaTime);
    if (camera == previous) {
        if (!m_blend && camera) camera->UpdateCameraState(deltaTime);
        return false;
    }
    // A camera that is gone, with no blend running, leaves nothing to blend from.
    const bool fromSomething = mayBlend && (previous || m_blend);
    m_camera = Ref<VirtualCameraBase>(camera);
    if (!camera) {
        m_blend.reset();
        return true;
    }
    camera->UpdateCameraState(deltaTime);
    if (fromSomething && blend.Duration() > 0.0f) {
        // The old blend moves into the new one before m_blend is reassigned, so it lives on as the
        // source. previous may be null here if that blend outlived its camera.
        m_blend = std::make_unique<CameraBlend>(previous, shown, std::move(m_blend), camera, blend);
        m_blend->Update(0.0f);
    } else {
        m_blend.reset();
    }
    return true;
}

bool LiveCamera::Output(CameraState& state, bool* blendEnded) {
    if (m_blend) {
        state = m_blend->State();
        if (m_blend->IsComplete()) {
            // Dropped only after its final state was copied out; the next Output reads the camera
            // directly.
            m_blend.reset();
            if (blendEnded) *blendEnded = true;
        }
        return true;
    }
    if (const VirtualCameraBase* camera = m_camera.Get()) {
        state = camera->State();
        return true;
    }
    return false;
}

}  // namespace Engine
