/*
 * Links a camera and its tuning fields both ways. Update compares each field with the snapshot in
 * m_synced: a difference is taken as an edit and pushed to the camera or its transform, then
 * TakeFromCamera reloads the fields and the snapshot from the live values. Awake has to find the
 * camera before Reset is used, since it saves the values that Reset restores.
 */
#include "Quarro/CameraTalvexDebug.h"

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "VantorTools/Talvex/Command.h"

namespace Quarro {

Engine::VirtualCamera* CameraTalvexDebug::GetCamera() {
    if (!m_camera) m_camera = Owner().GetComponent<Engine::VirtualCamera>();
    return m_camera.Get();
}

void CameraTalvexDebug::TakeFromCamera(const Engine::VirtualCamera& camera) {
    // The cast drops the fraction, so a lens at 59.7 shows 59. The snapshot stores the same 59,
    // which keeps Update from writing the truncated value back to the lens.
    m_fov = static_cast<int>(camera.Lens().fieldOfView);
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Vector3 rotation = GetTransform().EulerAngles();
    m_posX = position.x;
    m_posY = position.y;
    m_posZ = position.z;
    m_rotX = rotation.x;
    m_rotY = rotation.y;
    m_rotZ = rotation.z;
    m_synced = {m_fov, position, rotation};
}

void CameraTalvexDebug::Awake() {
    Engine::VirtualCamera* camera = GetCamera();
    if (!camera) {
        Engine::Log::Warning("CameraTalvexDebug on " + Owner().Name() + " has no virtual camera to tune");
        return;
    }
    TakeFromCamera(*camera);
    AtCreation() = Tuned();
    m_initFollowOffset = camera->FollowOffset();
}

void CameraTalvexDebug::Update() {
    Engine::VirtualCamera* camera = GetCamera();
    if (!camera) return;
    if (m_fov != m_synced.fov) {
        Engine::LensSettings lens = camera->Lens();
        lens.fieldOfView = static_cast<float>(m_fov);
        camera->SetLens(lens);
    }
    const Engine::Vector3 position(m_posX, m_posY, m_posZ);
    if (position != m_synced.position) {
        // A following camera is placed by its offset, so only the size of the edit is added:
        // m_posX going from 2 to 5 turns an offset x of -10 into -7.
        if (camera->Follow()) camera->SetFollowOffset(camera->FollowOffset() + (position - m_synced.position));
        GetTransform().SetPosition(position);
    }
    const Engine::Vector3 rotation(m_rotX, m_rotY, m_rotZ);
    if (rotation != m_synced.rotation) GetTransform().SetEulerAngles(rotation);
    TakeFromCamera(*camera);
}

void CameraTalvexDebug::Reset() {
    Tuned() = AtCreation();
    // A following camera goes back to its own offset rather than to where it stood at creation.
    if (Engine::VirtualCamera* camera = GetCamera(); camera && camera->Follow()) {
        camera->SetFollowOffset(m_initFollowOffset);
        // Marks the restored position as already applied. Otherwise the next Update would read it
        // as an edit and add the difference to the offset just put back. Lens and rotation are
        // left to differ from the snapshot, so that Update applies them.
        m_synced.position = {m_posX, m_posY, m_posZ};
    }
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
