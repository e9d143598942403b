/*
 * Interpolates camera states and folds several into one weighted average. CameraStateMix runs each
 * later state that has weight through CameraState::Lerp, so a mix aims by the same rule as a blend
 * of two.
 */
#include "engine/Cameras/CameraState.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Mix(a.fieldOfView, b.fieldOfView, t), Mix(a.nearClipPlane, b.nearClipPlane, t),
            Mix(a.farClipPlane, b.farClipPlane, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    CameraState state;
    state.position = LerpUnclamped(a.position, b.position, t);
    state.rotation = Quaternions::Slerp(a.rotation, b.rotation, t);
    state.lens = LensSettings::Lerp(a.lens, b.lens, t);
    if (a.hasLookAt && b.hasLookAt) {
        state.hasLookAt = true;
        state.lookAt = LerpUnclamped(a.lookAt, b.lookAt, t);
        const Vector3 direction = state.lookAt - state.position;
        // When the blended position almost meets the aim point there is no usable direction, and
        // the slerped rotation above stands.
        if (SqrMagnitude(direction) > 1e-8f) state.rotation = Quaternions::LookRotation(direction);
    }
    return state;
}

void CameraStateMix::Add(const CameraState& state, float weight) {
    if (!m_any) {
        m_result = state;
        m_any = true;
        // A first state without weight is only a stand-by: with the total at 0, a following weight
        // of 2 gets the share 2 / 2 = 1 and replaces it entirely.
        m_total = weight > 0.0f ? weight : 0.0f;
        return;
    }
    // Negating the comparison also turns away NaN, which would otherwise spoil m_total for good.
    if (!(weight > 0.0f)) return;
    m_total += weight;
    // Blending each newcomer in by its share of the weight so far gives the weighted average.
    m_result = CameraState::Lerp(m_result, state, weight / m_total);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::LensSettings) {
    type.Field("fieldOfView", &Engine::LensSettings::fieldOfView);
    type.Field("nearClipPlane", &Engine::LensSettings::nearClipPlane);
    type.Field("farClipPlane", &Engine::LensSettings::farClipPlane);
}
