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

bool VirtualCameraGroup::IsShowingChild(const VirtualCameraBase& child) const {
    return m_liveChild.Get() == &child || (m_blend && m_blend->Uses(child));
}

void VirtualCameraGroup::ShowChild(VirtualCameraBase* child, const CameraBlendDefinition& blend, float deltaTime) {
    VirtualCameraBase* previous = m_liveChild.Get();
    if (child != previous) {
        m_liveChild = Ref<VirtualCameraBase>(child);
        if (m_blend) m_blend->Update(deltaTime);
        if (child) child->UpdateCameraState(deltaTime);
        if (child && deltaTime >= 0.0f && (previous || m_blend) && blend.Duration() > 0.0f) {
            m_blend = std::make_unique<CameraBlend>(previous, m_state, std::move(m_blend), child, blend);
            m_blend->Update(0.0f);
        } else {
            m_blend.reset();
        }
    } else if (m_blend) {
        m_blend->Update(deltaTime);
    } else if (child) {
        child->UpdateCameraState(deltaTime);
    }
    if (m_blend) {
        m_state = m_blend->State();
        if (m_blend->IsComplete()) m_blend.reset();
    } else if (child) {
        m_state = child->State();
    }
}

}  // namespace Engine

ENGINE_REGISTER(Engine::VirtualCameraGroup) {
    type.Base<Engine::VirtualCameraBase>();
    type.Field("m_defaultBlend", &Engine::VirtualCameraGroup::m_defaultBlend);
}
