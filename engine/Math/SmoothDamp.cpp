/*
 * Moves a value toward a target by one time step of a damped spring, carrying the spring's speed
 * between calls in the caller's velocity. The public overloads differ only in the dot product they
 * hand to a shared template, which does the step, the overshoot test and the velocity update.
 */
#include "engine/Math/SmoothDamp.h"

#include <algorithm>

namespace Engine {

namespace {

// One formula for every dimension, so that scalar and vector smoothing never drift apart.
template <typename T, typename Dot>
T SmoothDampImpl(const T& current, const T& target, T& velocity, float smoothTime, float deltaTime, Dot dot) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.368.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = current - target;
    const T temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    T result = target + (change + temp) * k;
    // Positive when the result lies beyond the target as seen from current: going from 0 to 10 and
    // reaching 11 gives 10 * 1.
    if (dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = T{};
    }
    return result;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDampImpl(current, target, velocity, smoothTime, deltaTime, [](float a, float b) { return a * b; });
}

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                   float deltaTime) {
    return SmoothDampImpl(current, target, velocity, smoothTime, deltaTime,
                          [](const Vector2& a, const Vector2& b) { return glm::dot(a, b); });
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    return SmoothDampImpl(current, target, velocity, smoothTime, deltaTime,
                          [](const Vector3& a, const Vector3& b) { return glm::dot(a, b); });
}

}  // namespace Engine
