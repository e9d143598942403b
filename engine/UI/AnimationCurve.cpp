/*
 * Holds keyframes sorted by time and evaluates a cubic Hermite curve through them. SetKeys and
 * AddKey keep the order that the binary search in Evaluate relies on. Evaluate first brings a time
 * outside the keys back into range by the wrap mode of that side, then blends the values and
 * tangents of the two keys around it.
 */
#include "engine/UI/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Registration.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both inner tangents get the slope of the segment, which makes the cubic a straight line: (0,
    // 0) to (2, 1) gives 0.5. Equal times would divide by zero, so they get 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

// Flat tangents make it start and end slowly: from 0 to 1, a quarter of the way gives 0.15625 and
// half gives 0.5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A new key goes after those of the same time: adding time 1 to keys at 0, 1, 1 returns index
    // 3.
    const auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (m_keys.size() == 1 || !std::isfinite(time)) return m_keys.front().value;
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    const float length = end - start;
    const auto wrap = [&](WrapMode mode) {
        if (length <= 0.0f || mode == WrapMode::Clamp) return std::clamp(time, start, end);
        const float offset = time - start;
        // Rounding down also handles times before the start: with keys from 0 to 2, time 5 becomes
        // 1 and -0.5 becomes 1.5.
        if (mode == WrapMode::Loop) return start + (offset - std::floor(offset / length) * length);
        // One cycle runs there and back, twice the length: with keys from 0 to 2, time 3 is on the
        // way back and becomes 4 - 3 = 1.
        const float cycle = offset - std::floor(offset / (2.0f * length)) * 2.0f * length;
        return start + (cycle <= length ? cycle : 2.0f * length - cycle);
    };
    if (time < start) time = wrap(m_preWrapMode);
    else if (time > end) time = wrap(m_postWrapMode);

    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // A time exactly on the last key has no segment after it.
    if (next == m_keys.end()) return m_keys.back().value;
    if (next == m_keys.begin()) return m_keys.front().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent makes a step: the value holds until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. For the line from
    // (0, 0) to (2, 1) at time 1 this is 0 + 0.125 + 0.5 - 0.125 = 0.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::WrapMode, {"Clamp", 0}, {"Loop", 1}, {"PingPong", 2})

ENGINE_REGISTER(Engine::Keyframe) {
    type.Field("time", &Engine::Keyframe::time);
    type.Field("value", &Engine::Keyframe::value);
    type.Field("inTangent", &Engine::Keyframe::inTangent);
    type.Field("outTangent", &Engine::Keyframe::outTangent);
}

ENGINE_REGISTER(Engine::AnimationCurve) {
    type.Field("keys", &Engine::AnimationCurve::m_keys);
    type.Field("preWrapMode", &Engine::AnimationCurve::m_preWrapMode);
    type.Field("postWrapMode", &Engine::AnimationCurve::m_postWrapMode);
}
