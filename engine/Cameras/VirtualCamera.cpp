/*
 * Computes the body position first, then aims from that position, and finally stores the pose in
 * m_state and on the transform. m_state.position and m_lookPoint carry the damping from frame to
 * frame.
 */
#include "engine/Cameras/VirtualCamera.h"

#include "engine/Reflection/Registration.h"

namespace Engine {

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& self = GetTransform();
    Vector3 position = self.Position();
    if (const Transform* follow = Follow()) {
        // For a target turned 180 degrees about y, the default offset (0, 2, -8) becomes (0, 2, 8)
        // in TargetLocal and stays unchanged in World.
        const Vector3 offset =
            m_binding == FollowBinding::TargetLocal ? follow->Rotation() * m_followOffset : m_followOffset;
        const Vector3 wanted = follow->Position() + offset;
        position = deltaTime < 0.0f ? wanted : m_state.position + Damp(wanted - m_state.position, m_damping, deltaTime);
    }
    Quaternion rotation = self.Rotation();
    const bool aims = LookAt() != nullptr;
    if (const Transform* lookAt = LookAt()) {
        const Vector3 wanted = lookAt->Position() + m_trackedObjectOffset;
        // The damped point is kept apart from the target's real position, and a negative deltaTime
        // resets it to the target at once.
        m_lookPoint =
            deltaTime < 0.0f ? wanted : m_lookPoint + Damp(wanted - m_lookPoint, Vector3(m_aimDamping), deltaTime);
        const Vector3 direction = m_lookPoint - position;
        // Skipped when the look point is practically at the camera, where no direction can be
        // taken.
        if (SqrMagnitude(direction) > 1e-8f) rotation = Quaternions::LookRotation(direction);
    }
    m_state = {position, rotation, m_lens, aims, m_lookPoint};
    self.SetPositionAndRotation(position, rotation);
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::FollowBinding, {"World", 0}, {"TargetLocal", 1})

ENGINE_REGISTER(Engine::VirtualCamera) {
    using V = Engine::VirtualCamera;
    type.Base<Engine::VirtualCameraBase>();
    type.Field("m_lens", &V::m_lens);
    type.Field("m_binding", &V::m_binding);
    type.Field("m_followOffset", &V::m_followOffset);
    type.Field("m_damping", &V::m_damping);
    type.Field("m_trackedObjectOffset", &V::m_trackedObjectOffset);
    type.Field("m_aimDamping", &V::m_aimDamping);
}
