/*
 * Implements length, interpolation, projection and angle helpers on top of glm's vectors. Where a
 * length is used as a divisor, a test beforehand catches the vanishing case and returns a defined
 * value, such as zero, the input or the target.
 */
#include "engine/Math/Vector.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Mathf.h"

namespace Engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
}

float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
    const float length = Magnitude(v);
    return length > kNormalizeEpsilon ? v / length : Vector3{0.0f};
}

Vector2 Normalized(const Vector2& v) {
    const float length = std::sqrt(glm::dot(v, v));
    return length > kNormalizeEpsilon ? v / length : Vector2{0.0f};
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    // Comparing squares saves a root, and a zero vector returns here, so the division below has a
    // non-zero length.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    // The zero test matters for a negative maxDelta, where a distance of 0 fails the first test
    // and would be divided by.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = SqrMagnitude(planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    // Dividing by the squared length lets planeNormal have any length: (1, 2, 0) on normal (0, 2,
    // 0) gives 4 / 4 = 1 and leaves (1, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Only a cross product pointing against the axis makes the angle negative: x to z around +y
    // has cross (0, -1, 0) and gives -90. Exactly opposite directions have a zero cross and give
    // +180.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

bool Approximately(const Vector3& a, const Vector3& b, float epsilon) {
    return std::abs(a.x - b.x) <= epsilon && std::abs(a.y - b.y) <= epsilon && std::abs(a.z - b.z) <= epsilon;
}

}  // namespace Engine
