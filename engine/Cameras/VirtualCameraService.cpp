/*
 * Keeps the cameras and brains as bare pointers, picks the winning camera and updates the brains.
 * The lists own nothing, so whatever is added must be removed before it is destroyed.
 */
#include "engine/Cameras/VirtualCameraService.h"

#include <algorithm>

#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/VirtualCameraBase.h"

namespace Engine {

std::uint64_t VirtualCameraService::Add(VirtualCameraBase& camera) {
    // A camera added again moves to the end and gets a new number, so list order keeps matching
    // the sequence numbers.
    std::erase(m_cameras, &camera);
    m_cameras.push_back(&camera);
    return m_nextActivation++;
}

void VirtualCameraService::Remove(VirtualCameraBase& camera) { std::erase(m_cameras, &camera); }

void VirtualCameraService::AddBrain(CameraBrain& brain) {
    if (std::find(m_brains.begin(), m_brains.end(), &brain) == m_brains.end()) m_brains.push_back(&brain);
}

void VirtualCameraService::RemoveBrain(CameraBrain& brain) { std::erase(m_brains, &brain); }

VirtualCameraBase* VirtualCameraService::HighestPriorityCamera() const {
    VirtualCameraBase* best = nullptr;
    // The list is in activation order, so >= keeps the latest of equal priorities.
    for (VirtualCameraBase* camera : m_cameras) {
        if (camera->ParentCamera() || !camera->IsActiveAndEnabled()) continue;
        // The first eligible camera is taken whatever its priority, so a negative one can win.
        // With priorities 10, 20, 20 the third camera is returned.
        if (!best || camera->Priority() >= best->Priority()) best = camera;
    }
    return best;
}

bool VirtualCameraService::IsShownByABrain(const VirtualCameraBase& camera) const {
    return std::any_of(m_brains.begin(), m_brains.end(),
                       [&](const CameraBrain* brain) { return brain->Shows(camera); });
}

void VirtualCameraService::OnCameras() {
    // By index: a brain's update may enable or disable cameras, and (rarely) brains.
    for (std::size_t i = 0; i < m_brains.size(); ++i) m_brains[i]->ManualUpdate();
}

}  // namespace Engine
