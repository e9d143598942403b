#include "Quarro/CameraTalvexDebug.h"

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "VantorTools/Talvex/Command.h"

namespace Quarro {

Engine::Camera* CameraTalvexDebug::GetCamera() {
    if (!m_camera) m_camera = Owner().GetComponent<Engine::Camera>();
    return m_camera.Get();
}

void CameraTalvexDebug::Awake() {
    Engine::Camera* camera = GetCamera();
    if (!camera) {
        Engine::Log::Warning("CameraTalvexDebug on " + Owner().Name() + " has no camera to tune");
        return;
    }
    m_fov = static_cast<int>(camera->FieldOfView());
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Vector3 rotation = GetTransform().EulerAngles();
    m_posX = position.x;
    m_posY = position.y;
    m_posZ = position.z;
    m_rotX = rotation.x;
    m_rotY = rotation.y;
    m_rotZ = rotation.z;
    m_initFov = m_fov;
    m_initPosX = m_posX;
    m_initPosY = m_posY;
    m_initPosZ = m_posZ;
    m_initRotX = m_rotX;
    m_initRotY = m_rotY;
    m_initRotZ = m_rotZ;
}

void CameraTalvexDebug::Update() {
    Engine::Camera* camera = GetCamera();
    if (!camera) return;
    camera->SetFieldOfView(static_cast<float>(m_fov));
    GetTransform().SetPosition({m_posX, m_posY, m_posZ});
    GetTransform().SetEulerAngles({m_rotX, m_rotY, m_rotZ});
}

void CameraTalvexDebug::Reset() {
    m_fov = m_initFov;
    m_posX = m_initPosX;
    m_posY = m_initPosY;
    m_posZ = m_initPosZ;
    m_rotX = m_initRotX;
    m_rotY = m_initRotY;
    m_rotZ = m_initRotZ;
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::CameraTalvexDebug) {
    using C = Quarro::CameraTalvexDebug;
    using VantorTools::Talvex::Command;
    constexpr const char* command = Command::AttributeName;
    type.Field("m_fov", &C::m_fov).Attr(command, Command(10, 200)).Attr("HideInInspector");
    type.Field("m_posX", &C::m_posX).Attr(command, Command(-10.0f, 10.0f)).Attr("HideInInspector");
    type.Field("m_posY", &C::m_posY).Attr(command, Command(0.0f, 50.0f)).Attr("HideInInspector");
    type.Field("m_posZ", &C::m_posZ).Attr(command, Command(-50.0f, 0.0f)).Attr("HideInInspector");
    type.Field("m_rotX", &C::m_rotX).Attr(command, Command(-90.0f, 90.0f)).Attr("HideInInspector");
    type.Field("m_rotY", &C::m_rotY).Attr(command, Command(-90.0f, 90.0f)).Attr("HideInInspector");
    type.Field("m_rotZ", &C::m_rotZ).Attr(command, Command(-90.0f, 90.0f)).Attr("HideInInspector");
    type.Method("Reset", &C::Reset).Attr(command, Command(""));
}
