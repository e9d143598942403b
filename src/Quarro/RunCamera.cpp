/*
 * Awake points the virtual camera on the same object at the runner's camera target, once. Current
 * does not depend on that: it searches the camera manager's list by name, so it also serves
 * callers that hold no RunCamera.
 */
#include "Quarro/RunCamera.h"

#include "Quarro/Level.h"
#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

Engine::VirtualCamera* RunCamera::Current() {
    const auto* cameras = VantorTools::CameraManager::CameraManager::Instance();
    if (!cameras) return nullptr;
    const auto& registry = cameras->ManagedCamera();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        const VantorTools::CameraManager::ManagedCamera* managed = it->Get();
        if (managed && managed->Owner().Name() == c_runCamera) {
            // The newest entry with the name decides: if its camera is of another type the cast
            // gives null, and older entries are not tried.
            return dynamic_cast<Engine::VirtualCamera*>(managed->VirtualCameraBase());
        }
    }
    return nullptr;
}

void RunCamera::Awake() {
    if (!m_player) {
        if (const Level* level = Level::InScene(Owner().Scene()))
            m_player = Engine::Ref<Quarro::Player>(level->Player());
    }
    Engine::VirtualCameraBase* camera = Owner().GetComponent<Engine::VirtualCameraBase>();
    // The target is read only here, so the runner must already have one when this runs; otherwise
    // the camera's follow and look-at are left as they were.
    Engine::Transform* target = m_player ? m_player->Target() : nullptr;
    if (!camera || !target) {
        Engine::Log::Error("[RunCamera] " + Owner().Name() +
                           (camera ? " finds no runner with a camera target to follow" : " has no virtual camera"));
        return;
    }
    camera->SetFollow(target);
    camera->SetLookAt(target);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::RunCamera) { type.Field("m_player", &Quarro::RunCamera::m_player); }
