/*
 * Handles what virtual cameras share: joining and leaving the service, updating at most once per
 * frame, telling whether a camera is live, and damping. UpdateCameraState is the entry point; it
 * decides whether the motion continues from the last frame and calls the subclass's UpdateState,
 * passing -1 when it does not.
 */
#include "engine/Cameras/VirtualCameraBase.h"

#include <cmath>

#include "engine/Cameras/VirtualCameraService.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
// ln(100): what is left of a damped distance after its damping time is 1%.
constexpr float kDampingRate = 4.6051702f;
}  // namespace

VirtualCameraBase::~VirtualCameraBase() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (auto* service = runtime->FindService<VirtualCameraService>()) service->Remove(*this);
    }
}

void VirtualCameraBase::OnEnable() {
    const Transform* parent = GetTransform().Parent();
    // Only the direct parent object is asked, so a camera further up the hierarchy is not found.
    m_parent = Ref<VirtualCameraBase>(parent ? parent->Owner().GetComponent<VirtualCameraBase>() : nullptr);
    m_activationSequence = VirtualCameraService::Current().Add(*this);
}

void VirtualCameraBase::OnDisable() {
    if (auto* service = Runtime::Current().FindService<VirtualCameraService>()) service->Remove(*this);
}

void VirtualCameraBase::UpdateCameraState(float deltaTime) {
    const std::uint64_t frame = Time::FrameCount();
    // Several users may ask for the same camera in one frame; a second step would apply the
    // damping twice.
    if (m_hasPreviousState && m_updatedFrame == frame) return;
    // Updated in frame 10, the camera continues in 11. If the next update comes in 13, its old
    // state is stale and damping must not start from it.
    const bool continuous = m_hasPreviousState && m_updatedFrame + 1 == frame;
    m_updatedFrame = frame;
    m_hasPreviousState = true;
    UpdateState(continuous ? deltaTime : -1.0f);
}

bool VirtualCameraBase::IsLive() const {
    const auto* service = Runtime::Current().FindService<VirtualCameraService>();
    if (!service) return false;
    if (service->IsShownByABrain(*this)) return true;
    const VirtualCameraBase* parent = ParentCamera();
    // The question climbs the hierarchy: each level must be showing the one below until a camera
    // shown by a brain is reached.
    return parent && parent->IsShowingChild(*this) && parent->IsLive();
}

CameraState VirtualCameraBase::TransformState(const LensSettings& lens) const {
    // The look-at members are left at their defaults, so blends treat this state as having no aim
    // point.
    return {GetTransform().Position(), GetTransform().Rotation(), lens};
}

float VirtualCameraBase::Damp(float delta, float seconds, float deltaTime) {
    // No damping time, or a NaN one, means the whole distance is covered at once.
    if (deltaTime < 0.0f || !(seconds > 0.0f)) return delta;
    // The exponential makes the result independent of the frame rate: with 1 s of damping, one 1 s
    // step leaves 1%, and two 0.5 s steps leave 10% of 10%, the same.
    return delta * (1.0f - std::exp(-kDampingRate * deltaTime / seconds));
}

Vector3 VirtualCameraBase::Damp(const Vector3& delta, const Vector3& seconds, float deltaTime) {
    return {Damp(delta.x, seconds.x, deltaTime), Damp(delta.y, seconds.y, deltaTime),
            Damp(delta.z, seconds.z, deltaTime)};
}

}  // namespace Engine

ENGINE_REGISTER(Engine::VirtualCameraBase) {
    type.Field("m_priority", &Engine::VirtualCameraBase::m_priority);
    type.Field("m_follow", &Engine::VirtualCameraBase::m_follow);
    type.Field("m_lookAt", &Engine::VirtualCameraBase::m_lookAt);
}
