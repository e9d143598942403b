/*
 * Moves a transform along a straight line from where Startup finds it, adding hops on y; Apply
 * relies on the two ends Startup stored.
 */
#include "engine/Tween/Detail/JumpTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Tween/Detail/TweenMath.h"

namespace Engine::Detail {

JumpTweener::JumpTweener(Transform& transform, const Vector3& endPosition, float power, int jumps, double seconds)
    : m_transform(transform), m_endValue(endPosition), m_power(power), m_jumps(std::max(jumps, 1)) {
    duration = seconds;
    SetGuard(transform);
    SetTarget(transform);
}

void JumpTweener::Startup() {
    m_start = m_transform.Position();
    m_end = relative ? m_start + m_endValue : m_endValue;
}

void JumpTweener::Apply(float eased, int loop) {
    Vector3 point = TweenMath<Vector3>::Lerp(m_start, m_end, eased);
    // Each further loop carries on from the last end: x going 0 to 2 is at 3 halfway through loop
    // 1.
    if (loop > 0) point += (m_end - m_start) * static_cast<float>(loop);
    if (eased != 1.0f) {
        // With 2 jumps, eased 0.75 gives progress 1.5 and phase 0.5, the top of the second arc.
        const float progress = eased * static_cast<float>(m_jumps);
        const float phase = progress - std::floor(progress);
        // 4p(1-p): the parabola through 0 and 1 whose top, at p = 0.5, is 1.
        point.y += m_power * 4.0f * phase * (1.0f - phase);
    }
    m_transform.SetPosition(point);
}

}  // namespace Engine::Detail
