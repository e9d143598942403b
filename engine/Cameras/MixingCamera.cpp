/*
 * Updates the collected children and averages their states by weight into m_state. m_children is
 * refilled on each update and also answers which children are showing.
 */
#include "engine/Cameras/MixingCamera.h"

#include <algorithm>

#include "engine/Reflection/Registration.h"

namespace Engine {

void MixingCamera::SetWeight(int child, float weight) {
    if (child < 0) return;
    // Gaps are filled with zeros: setting child 3 on an empty list gives four weights, the first
    // three 0.
    if (static_cast<std::size_t>(child) >= m_weights.size())
        m_weights.resize(static_cast<std::size_t>(child) + 1, 0.0f);
    m_weights[static_cast<std::size_t>(child)] = weight;
}

bool MixingCamera::IsShowingChild(const VirtualCameraBase& child) const {
    // Membership alone counts, so a child with zero weight is reported as showing too.
    return std::find(m_children.begin(), m_children.end(), &child) != m_children.end();
}

void MixingCamera::UpdateState(float deltaTime) {
    CollectChildCameras(m_children);
    CameraStateMix mix;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->UpdateCameraState(deltaTime);
        mix.Add(m_children[i]->State(), i < m_weights.size() ? m_weights[i] : 0.0f);
    }
    // With no children the last state is kept.
    if (!mix.IsEmpty()) m_state = mix.Result();
}

}  // namespace Engine

ENGINE_REGISTER(Engine::MixingCamera) {
    type.Base<Engine::VirtualCameraGroup>();
    type.Field("m_weights", &Engine::MixingCamera::m_weights);
}
