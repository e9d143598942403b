/*
 * Blends two rotations along the arc between them, and repeats one rotation about its own axis.
 */
#include "engine/Tween/Detail/TweenMath.h"

#include <cmath>

namespace Engine::Detail {

Quaternion TweenMath<Quaternion>::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    Quaternion to = b;
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        // q and -q are the same rotation; flipping one selects the shorter arc.
        to = -b;
        cosine = -cosine;
    }
    // Nearly equal rotations have a sine close to 0, unfit as a divisor below, so they blend
    // linearly.
    if (cosine > 0.9995f) return glm::normalize(a + (to - a) * t);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return (a * (std::sin((1.0f - t) * angle) / sine)) + (to * (std::sin(t * angle) / sine));
}

Quaternion TweenMath<Quaternion>::Repeat(const Quaternion& change, int times) {
    const Quaternion q = glm::normalize(change);
    const float w = glm::clamp(q.w, -1.0f, 1.0f);
    const float half = std::acos(w);
    const float sine = std::sin(half);
    if (std::abs(sine) < 1e-6f) return Quaternions::Identity;
    const Vector3 axis = Vector3(q.x, q.y, q.z) / sine;
    // The half angle is scaled: a 90 degree change has half 45, and 3 times gives 135, a turn of
    // 270.
    const float repeated = half * static_cast<float>(times);
    const float s = std::sin(repeated);
    return {std::cos(repeated), axis.x * s, axis.y * s, axis.z * s};
}

}  // namespace Engine::Detail
