/*
 * Pushes a transform's local position, scale or rotation off its start value and swings it back
 * with shrinking strength. The constructor builds the table of offsets, Startup stores the start
 * value of the chosen channel, and Apply blends between neighbouring offsets. The result is
 * applied to the stored start, not to the current value, so nothing accumulates from frame to
 * frame.
 */
#include "engine/Tween/Detail/PunchTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Math/Mathf.h"

namespace Engine::Detail {

PunchTweener::PunchTweener(Transform& transform, Channel channel, const Vector3& punch, double seconds, int vibrato,
                           float elasticity)
    : m_transform(transform), m_channel(channel) {
    duration = seconds;
    ease = Ease::Linear;  // the swings shape themselves
    SetGuard(transform);
    SetTarget(transform);
    // At least two, so one swing lies between the zero ends and the division by segments - 1 is
    // never by zero.
    const int segments = std::max(2, static_cast<int>(static_cast<double>(vibrato) * seconds));
    const float backSwing = Mathf::Clamp01(elasticity);
    m_keys.reserve(static_cast<size_t>(segments) + 1);
    m_keys.emplace_back(0.0f);
    for (int i = 1; i < segments; ++i) {
        // Amplitude falls linearly from the punch to a last small swing; odd swings go the punch's way.
        const float amplitude = static_cast<float>(segments - i) / static_cast<float>(segments - 1);
        const bool towards = (i % 2) == 1;
        // With 5 segments and elasticity 0.5 the factors are 1, -0.375, 0.5 and -0.125.
        m_keys.push_back(punch * (towards ? amplitude : -amplitude * backSwing));
    }
    m_keys.emplace_back(0.0f);
}

void PunchTweener::Startup() {
    switch (m_channel) {
        case Channel::LocalPosition: m_startVector = m_transform.LocalPosition(); break;
        case Channel::LocalScale: m_startVector = m_transform.LocalScale(); break;
        case Channel::LocalRotation: m_startRotation = m_transform.LocalRotation(); break;
    }
}

void PunchTweener::Apply(float eased, int /*loop*/) {
    Vector3 offset{0.0f};
    if (eased > 0.0f && eased < 1.0f) {
        const float segments = static_cast<float>(m_keys.size() - 1);
        const float at = eased * segments;
        // Stops at the last segment, so index + 1 is still a key.
        const size_t index = std::min(static_cast<size_t>(at), m_keys.size() - 2);
        const float local = at - static_cast<float>(index);
        // A half cosine, flat at both keys, so the motion slows into each turn.
        const float smooth = 0.5f - 0.5f * std::cos(local * Mathf::PI);
        offset = m_keys[index] + (m_keys[index + 1] - m_keys[index]) * smooth;
    }
    const bool atRest = offset == Vector3(0.0f);
    switch (m_channel) {
        case Channel::LocalPosition: m_transform.SetLocalPosition(m_startVector + offset); break;
        case Channel::LocalScale: m_transform.SetLocalScale(m_startVector + offset); break;
        case Channel::LocalRotation:
            m_transform.SetLocalRotation(atRest ? m_startRotation : m_startRotation * Quaternions::Euler(offset));
            break;
    }
}

}  // namespace Engine::Detail
