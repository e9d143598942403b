#pragma once
// Lets a tester tune a virtual camera from the debug inspector: lens and pose as sliders, and a reset. Left
// alone it writes nothing and its fields follow the camera's live lens and pose; an edit is applied once. On
// a camera that follows a target, a position edit moves the follow offset by as much, so the camera keeps
// trailing its target from the new place (its rotation is the aim's, so a rotation edit only shows).
#include <tuple>

#include "engine/Cameras/VirtualCamera.h"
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
    Engine::VirtualCamera* GetCamera();
    // The fields as last taken from the camera or applied to it: a difference is an edit.
    void TakeFromCamera(const Engine::VirtualCamera& camera);
    // The seven tuned fields and their copies from creation, side by side, so that one assignment copies them.
    auto Tuned() { return std::tie(m_fov, m_posX, m_posY, m_posZ, m_rotX, m_rotY, m_rotZ); }
    auto AtCreation() {
        return std::tie(m_initFov, m_initPosX, m_initPosY, m_initPosZ, m_initRotX, m_initRotY, m_initRotZ);
    }

    struct Pose {
        int fov = 0;
        Engine::Vector3 position;
        Engine::Vector3 rotation;
    };
    Pose m_synced;
    Engine::Vector3 m_initFollowOffset;

    Engine::Ref<Engine::VirtualCamera> m_camera;
    int m_initFov = 0;
    float m_initPosX = 0.0f;
    float m_initPosY = 0.0f;
    float m_initPosZ = 0.0f;
    float m_initRotX = 0.0f;
    float m_initRotY = 0.0f;
    float m_initRotZ = 0.0f;
};

}  // namespace Quarro
