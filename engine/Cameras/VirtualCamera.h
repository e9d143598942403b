#pragma once
// The simple virtual camera: a body that trails the follow target at an offset, an aim that keeps the
// look-at target framed, each with its damping, and a lens. Without a follow target the camera stays where
// its transform is; without a look-at target it keeps its transform's rotation. It moves its own transform
// to the pose it computes.
//
// Damping is in seconds: after that long, 99% of a jump of the target has been caught up. The aim damps
// the point it looks at, so a body and aim damped alike keep the authored angle while the target moves.
#include "engine/Cameras/VirtualCameraBase.h"

namespace Engine {

// In which space the follow offset is read: the world's, or the follow target's own (it turns with it).
enum class FollowBinding { World = 0, TargetLocal = 1 };

class VirtualCamera final : public VirtualCameraBase {
    ENGINE_REFLECTABLE();

public:
    const LensSettings& Lens() const { return m_lens; }
    void SetLens(const LensSettings& lens) { m_lens = lens; }
    FollowBinding Binding() const { return m_binding; }
    void SetBinding(FollowBinding binding) { m_binding = binding; }
    const Vector3& FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(const Vector3& offset) { m_followOffset = offset; }
    const Vector3& Damping() const { return m_damping; }
    void SetDamping(const Vector3& seconds) { m_damping = seconds; }
    // Added to the look-at target's position, in world space.
    const Vector3& TrackedObjectOffset() const { return m_trackedObjectOffset; }
    void SetTrackedObjectOffset(const Vector3& offset) { m_trackedObjectOffset = offset; }
    float AimDamping() const { return m_aimDamping; }
    void SetAimDamping(float seconds) { m_aimDamping = seconds; }

protected:
    void UpdateState(float deltaTime) override;

private:
    LensSettings m_lens;
    FollowBinding m_binding = FollowBinding::World;
    Vector3 m_followOffset{0.0f, 2.0f, -8.0f};
    Vector3 m_damping{0.0f};
    Vector3 m_trackedObjectOffset{0.0f};
    float m_aimDamping = 0.0f;
    Vector3 m_lookPoint{0.0f};
};

}  // namespace Engine
