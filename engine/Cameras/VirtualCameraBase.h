#pragma once
// The base of every kind of virtual camera: a pose and lens that a camera brain can show. The brain shows the
// enabled top-level camera of highest priority (on ties the one enabled last) and blends between them; a
// camera whose parent object carries a virtual camera is that camera's child, and only its parent shows it.
//
// A camera computes its state when something shows it, once per frame. When it was not computed in the
// frame before (it has just gone live, or was off), damping starts afresh: the camera is placed where it
// wants to be.
#include <cstdint>

#include "engine/Cameras/CameraState.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class VirtualCameraBase : public Component {
    ENGINE_REFLECTABLE();

public:
    ~VirtualCameraBase() override;

    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    Transform* Follow() const { return m_follow.Get(); }
    void SetFollow(Transform* target) { m_follow = Ref<Transform>(target); }
    Transform* LookAt() const { return m_lookAt.Get(); }
    void SetLookAt(Transform* target) { m_lookAt = Ref<Transform>(target); }

    // The state of the last update (the authored pose before the first one).
    const CameraState& State() const { return m_state; }
    // Brings the state to this frame; further calls in the same frame do nothing.
    void UpdateCameraState(float deltaTime);
    // The next update places the camera without damping.
    void ForgetPreviousState() { m_hasPreviousState = false; }

    // The camera of cameras this one belongs to, none for a top-level camera.
    VirtualCameraBase* ParentCamera() const { return m_parent.Get(); }
    // Shown by a brain now: live, in a blend, or through its parent.
    bool IsLive() const;
    // Grows each time a camera is enabled; the brain takes the latest on equal priorities.
    std::uint64_t ActivationSequence() const { return m_activationSequence; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Computes m_state for this frame; `deltaTime` < 0 means without damping.
    virtual void UpdateState(float deltaTime) = 0;
    // A child of this camera is being shown through it (group kinds answer).
    virtual bool IsShowingChild(const VirtualCameraBase&) const { return false; }
    // The state read from the camera's own transform, with a lens.
    CameraState TransformState(const LensSettings& lens) const;
    // The share of `delta` to cover this frame so that 99% of it is covered after `seconds`; all of it
    // without damping.
    static Vector3 Damp(const Vector3& delta, const Vector3& seconds, float deltaTime);
    static float Damp(float delta, float seconds, float deltaTime);

    CameraState m_state;

private:
    int m_priority = 10;
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Ref<VirtualCameraBase> m_parent;
    std::uint64_t m_activationSequence = 0;
    std::uint64_t m_updatedFrame = 0;
    bool m_hasPreviousState = false;
};

}  // namespace Engine
