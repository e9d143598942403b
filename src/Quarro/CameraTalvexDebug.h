#pragma once
// Lets a tester tune a camera from the debug inspector: lens and pose as sliders, and a reset. While
// enabled it owns the camera's field of view, position and rotation.
#include "engine/Cameras/Camera.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class CameraTalvexDebug final : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    int m_fov = 0;
    float m_posX = 0.0f;
    float m_posY = 0.0f;
    float m_posZ = 0.0f;
    float m_rotX = 0.0f;
    float m_rotY = 0.0f;
    float m_rotZ = 0.0f;

    // The seven fields take back the values they had at creation.
    void Reset();

    void Awake() override;
    void Update() override;

private:
    Engine::Camera* GetCamera();

    Engine::Ref<Engine::Camera> m_camera;
    int m_initFov = 0;
    float m_initPosX = 0.0f;
    float m_initPosY = 0.0f;
    float m_initPosZ = 0.0f;
    float m_initRotX = 0.0f;
    float m_initRotY = 0.0f;
    float m_initRotZ = 0.0f;
};

}  // namespace Quarro
