/*
 * Maps the animator's current state to a camera through the instruction list and passes the result
 * to ShowChild. The choice is made afresh on each update, so no state change has to be signalled.
 */
#include "engine/Cameras/StateDrivenCamera.h"

#include "engine/Reflection/Registration.h"

namespace Engine {

void StateDrivenCamera::UpdateState(float deltaTime) {
    VirtualCameraBase* chosen = nullptr;
    if (const Animator* animator = m_animatedTarget.Get()) {
        for (const StateDrivenInstruction& instruction : m_instructions) {
            VirtualCameraBase* camera = instruction.camera.Get();
            // An instruction whose camera is missing or inactive is passed over, so a later one
            // naming the same state can still win.
            if (camera && camera->IsActiveAndEnabled() && instruction.state == animator->CurrentState()) {
                chosen = camera;
                break;
            }
        }
    }
    if (!chosen) {
        // Children are gathered just for this fallback. If there are none, chosen stays null and
        // ShowChild receives that.
        CollectChildCameras(m_children);
        if (!m_children.empty()) chosen = m_children.front();
    }
    ShowChild(chosen, deltaTime);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::StateDrivenInstruction) {
    type.Field("state", &Engine::StateDrivenInstruction::state);
    type.Field("camera", &Engine::StateDrivenInstruction::camera);
}

ENGINE_REGISTER(Engine::StateDrivenCamera) {
    type.Base<Engine::VirtualCameraGroup>();
    type.Field("m_animatedTarget", &Engine::StateDrivenCamera::m_animatedTarget);
    type.Field("m_instructions", &Engine::StateDrivenCamera::m_instructions);
}
