#pragma once
// Keeps its object (a camera) at an offset from a target, eased, looking at a point near the target.
// A stand-in until the game has a camera manager; the offsets are in world space (the course runs along +x).
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class Transform;

class FollowCamera final : public Component {
    ENGINE_REFLECTABLE();

public:
    // After the objects it follows have moved in their own LateUpdate.
    static constexpr int ExecutionOrder = 100;

    Transform* Target() const { return m_target.Get(); }
    void SetTarget(Transform* target);
    const Vector3& Offset() const { return m_offset; }
    void SetOffset(const Vector3& offset) { m_offset = offset; }
    const Vector3& LookAtOffset() const { return m_lookAtOffset; }
    void SetLookAtOffset(const Vector3& offset) { m_lookAtOffset = offset; }
    float SmoothTime() const { return m_smoothTime; }
    void SetSmoothTime(float seconds) { m_smoothTime = seconds < 0.0f ? 0.0f : seconds; }

    // Jumps to the target without easing (on start, after a teleport).
    void SnapToTarget();

    void Start() override { SnapToTarget(); }
    void LateUpdate() override;

private:
    void Aim();

    Ref<Transform> m_target;
    Vector3 m_offset{-7.0f, 6.0f, 0.0f};
    Vector3 m_lookAtOffset{4.0f, 0.5f, 0.0f};
    float m_smoothTime = 0.15f;
    Vector3 m_velocity{0.0f};
};

}  // namespace Engine
