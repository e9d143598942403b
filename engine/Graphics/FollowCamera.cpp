/*
 * Moves its object towards the target's position plus a fixed offset after the frame's movement,
 * and keeps its view direction constant. LateUpdate eases with m_velocity carried from frame to
 * frame; SnapToTarget jumps instead and clears that velocity. Without a target, both leave the
 * object where it is.
 */
#include "engine/Graphics/FollowCamera.h"

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Math/SmoothDamp.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

void FollowCamera::SetTarget(Transform* target) {
    m_target = Ref<Transform>(target);
    // Speed built up chasing the old target must not carry over. The object does not jump;
    // LateUpdate eases it across unless SnapToTarget is called.
    m_velocity = Vector3(0.0f);
}

void FollowCamera::SnapToTarget() {
    const Transform* target = m_target.Get();
    if (!target) return;
    GetTransform().SetPosition(target->Position() + m_offset);
    m_velocity = Vector3(0.0f);
    Aim();
}

void FollowCamera::LateUpdate() {
    const Transform* target = m_target.Get();
    if (!target) return;
    Transform& self = GetTransform();
    const Vector3 wanted = target->Position() + m_offset;
    const float dt = Time::DeltaTime();
    // A smooth time of 0 means no easing: the object sits exactly at the offset.
    self.SetPosition(m_smoothTime > 0.0f ? SmoothDamp(self.Position(), wanted, m_velocity, m_smoothTime, dt) : wanted);
    Aim();
}

// The target's position cancels out of (target + look-at) - (target + offset). With the defaults
// that leaves (11, -5.5, 0), a view along +x tilted down by about 27 degrees.
void FollowCamera::Aim() {
    const Transform* target = m_target.Get();
    // Looking at the target from the eased position would make the view swim; look along the fixed offset.
    if (target) GetTransform().SetForward(Normalized(m_lookAtOffset - m_offset));
}

}  // namespace Engine

// m_velocity is not among the fields, as it is running state of the easing and not a setting.
ENGINE_REGISTER(Engine::FollowCamera) {
    type.Field("m_target", &Engine::FollowCamera::m_target);
    type.Field("m_offset", &Engine::FollowCamera::m_offset);
    type.Field("m_lookAtOffset", &Engine::FollowCamera::m_lookAtOffset);
    type.Field("m_smoothTime", &Engine::FollowCamera::m_smoothTime);
    type.Method("SnapToTarget", &Engine::FollowCamera::SnapToTarget);
}
