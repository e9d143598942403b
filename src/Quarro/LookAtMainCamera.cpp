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
    const Engine::Transform* parent = transform.Parent();
    const Turn now{camera->GetTransform().Forward(), transform.Position(),
                   parent ? parent->Rotation() : Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), transform.LocalRotation()};
    if (m_hasTurned && now.cameraForward == m_lastTurn.cameraForward && now.position == m_lastTurn.position &&
        now.parentRotation == m_lastTurn.parentRotation && now.localRotation == m_lastTurn.localRotation) {
        return;
    }
    transform.LookAt(now.position + now.cameraForward);
    m_lastTurn = now;
    m_lastTurn.localRotation = transform.LocalRotation();
    m_hasTurned = true;
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::LookAtMainCamera) { type.Field("m_mainCamera", &Quarro::LookAtMainCamera::m_mainCamera); }
