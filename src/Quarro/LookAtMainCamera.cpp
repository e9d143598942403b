#include "Quarro/LookAtMainCamera.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void LookAtMainCamera::Awake() { m_mainCamera = Engine::Camera::Main(); }

void LookAtMainCamera::LateUpdate() {
    // The camera may come after the panel (a level loaded before the main scene's camera is tagged), and the
    // level hands over to its finish camera at the end.
    if (!m_mainCamera || !m_mainCamera->IsActiveAndEnabled()) m_mainCamera = Engine::Camera::Main();
    const Engine::Camera* camera = m_mainCamera.Get();
    if (!camera) return;
    Engine::Transform& transform = GetTransform();
    transform.LookAt(transform.Position() + camera->GetTransform().Forward());
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::LookAtMainCamera) {
    type.Field("m_mainCamera", &Quarro::LookAtMainCamera::m_mainCamera);
}
