/*
 * Places the camera on an orbit around the follow target and turns it toward the look point.
 * CurrentOrbit turns the Y axis into a height and radius, the X axis gives the side, and
 * UpdateState damps toward that spot before aiming. The last position in m_state is the start of
 * the next damped step, so it has to be stored on every update.
 */
#include "engine/Cameras/FreeLook.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
FreeLookOrbit Between(const FreeLookOrbit& a, const FreeLookOrbit& b, float t) {
    return {a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
}
}  // namespace

void FreeLook::SetXAxis(float degrees) {
    // An infinite or NaN angle is ignored and the old one kept, since it would carry through into
    // the position.
    if (std::isfinite(degrees)) m_xAxis = degrees;
}

void FreeLook::SetYAxis(float value) {
    // The finite check comes first because clamp lets NaN through.
    if (std::isfinite(value)) m_yAxis = std::clamp(value, 0.0f, 1.0f);
}

void FreeLook::SetOrbits(const FreeLookOrbit& top, const FreeLookOrbit& middle, const FreeLookOrbit& bottom) {
    m_topRig = top;
    m_middleRig = middle;
    m_bottomRig = bottom;
}

FreeLookOrbit FreeLook::CurrentOrbit() const {
    const float y = std::clamp(m_yAxis, 0.0f, 1.0f);
    // Each half of the axis is stretched to 0..1. With the default rigs, y = 0.25 is halfway from
    // bottom to middle: height 1.45, radius 2.15.
    return y < 0.5f ? Between(m_bottomRig, m_middleRig, y * 2.0f) : Between(m_middleRig, m_topRig, (y - 0.5f) * 2.0f);
}

void FreeLook::UpdateState(float deltaTime) {
    Transform& self = GetTransform();
    const Transform* follow = Follow();
    const Transform* lookAt = LookAt() ? LookAt() : follow;
    Vector3 position = self.Position();
    if (follow) {
        const FreeLookOrbit orbit = CurrentOrbit();
        // The angle is measured from the world's -z; the target's own rotation plays no part, so
        // the camera does not swing round when the target turns.
        const Vector3 around = Quaternions::Euler(0.0f, m_xAxis, 0.0f) * Vector3(0.0f, 0.0f, -orbit.radius);
        const Vector3 wanted = follow->Position() + Vector3(around.x, orbit.height, around.z);
        // A negative deltaTime snaps to the wanted spot, as the stored position is then not from
        // the previous frame.
        position = deltaTime < 0.0f ? wanted
                                    : m_state.position + Damp(wanted - m_state.position, Vector3(m_damping), deltaTime);
    }
    Quaternion rotation = self.Rotation();
    const Vector3 lookPoint = lookAt ? lookAt->Position() + m_trackedObjectOffset : Vector3(0.0f);
    if (lookAt) {
        const Vector3 direction = lookPoint - position;
        // With the camera practically on the look point, the transform's present rotation is kept.
        if (SqrMagnitude(direction) > 1e-8f) rotation = Quaternions::LookRotation(direction);
    }
    m_state = {position, rotation, m_lens, lookAt != nullptr, lookPoint};
    self.SetPositionAndRotation(position, rotation);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::FreeLookOrbit) {
    type.Field("height", &Engine::FreeLookOrbit::height);
    type.Field("radius", &Engine::FreeLookOrbit::radius);
}

ENGINE_REGISTER(Engine::FreeLook) {
    using F = Engine::FreeLook;
    type.Base<Engine::VirtualCameraBase>();
    type.Field("m_lens", &F::m_lens);
    type.Field("m_topRig", &F::m_topRig);
    type.Field("m_middleRig", &F::m_middleRig);
    type.Field("m_bottomRig", &F::m_bottomRig);
    type.Field("m_xAxis", &F::m_xAxis);
    type.Field("m_yAxis", &F::m_yAxis);
    type.Field("m_damping", &F::m_damping);
    type.Field("m_trackedObjectOffset", &F::m_trackedObjectOffset);
}
