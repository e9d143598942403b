#pragma once
// What a virtual camera hands the brain each frame: where the camera is, where it looks, and its lens.
// Blends and mixes combine these values, never the transforms.
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"

namespace Engine {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;
    // The point the camera aims at, when it aims at one.
    bool hasLookAt = false;
    Vector3 lookAt{0.0f};

    // Position and lens straight; when both aim at a point, the blend aims at the point between them (what
    // both frame stays framed on the way), otherwise the rotation turns along the shorter arc. t clamped.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// A weighted average of several states, built one state at a time (weights at or below zero, and NaNs,
// count for nothing). With no weight at all the result is the first state added.
class CameraStateMix {
public:
    void Add(const CameraState& state, float weight);
    const CameraState& Result() const { return m_result; }
    bool IsEmpty() const { return !m_any; }

private:
    CameraState m_result;
    float m_total = 0.0f;
    bool m_any = false;
};

}  // namespace Engine
