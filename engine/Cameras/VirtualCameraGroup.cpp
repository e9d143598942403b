/*
 * Collects a group's child cameras from the objects directly below it and turns the one being
 * shown into the group's own state. A derived kind passes its choice to ShowChild, which drives
 * m_live and leaves the result in m_state.
 */
#include "engine/Cameras/VirtualCameraGroup.h"

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

std::vector<VirtualCameraBase*> VirtualCameraGroup::ChildCameras() const {
    std::vector<VirtualCameraBase*> children;
    CollectChildCameras(children);
    return children;
}

void VirtualCameraGroup::CollectChildCameras(std::vector<VirtualCameraBase*>& children) const {
    children.clear();
    for (const Transform* child : GetTransform().Children()) {
        if (!child->Owner().ActiveInHierarchy()) continue;
        VirtualCameraBase* camera = child->Owner().GetComponent<VirtualCameraBase>();
        if (camera && camera->IsEnabled()) children.push_back(camera);
    }
}

bool VirtualCameraGroup::IsShowingChild(const VirtualCameraBase& child) const { return m_live.Shows(child); }

void VirtualCameraGroup::ShowChild(VirtualCameraBase* child, const CameraBlendDefinition& blend, float deltaTime) {
    // A deltaTime of 0 still allows a blend; only a negative one forbids it. m_state goes in
    // holding the group's previous result.
    m_live.Show(child, blend, deltaTime >= 0.0f, m_state, deltaTime);
    m_live.Output(m_state);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::VirtualCameraGroup) {
    type.Base<Engine::VirtualCameraBase>();
    type.Field("m_defaultBlend", &Engine::VirtualCameraGroup::m_defaultBlend);
}
