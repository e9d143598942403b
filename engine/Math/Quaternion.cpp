/*
 * Builds, compares and interpolates rotations on top of glm, taking and returning angles in
 * degrees. Euler and EulerAngles share one rotation order and must change together.
 */
#include "engine/Math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/Math/Mathf.h"

namespace Engine::Quaternions {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first: a vector is turned about z, then x, then y.
    return AngleAxis(y, Vectors::Up) * AngleAxis(x, Vectors::Right) * AngleAxis(z, Vectors::Forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& input) {
    const Quaternion q = glm::normalize(input);
    // Rotation matrix of q = Ry * Rx * Rz; read x from m[2][1] (row 1, column 2 in row-major terms).
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = 90 or -90 the elements used for y and z shrink towards zero and atan2 would return
    // noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only y - z can be recovered: Euler(90, 30, 10) reads back as about (90, 20,
        // 0).
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        // A tiny negative angle has just become almost 360; report it as 0.
        if (degrees >= 360.0f - 1e-4f) degrees = 0.0f;
        return degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < 1e-12f) return Identity;
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.99f ? Vectors::Up : Vectors::Right, f);
    }
    r = Normalized(r);
    // Recomputed from f and r, so `up` need not be perpendicular to `forward`; it only settles the
    // roll.
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis;
    // glm matrices are indexed by column, so these are the directions the x, y and z axes turn to.
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos within its
    // domain.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Angle reports 0 for differences below about 0.16 degrees; returning the target here also
    // avoids dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, the step is a third of the way; the cap at 1 stops it
    // at the target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Normalize(const Quaternion& q) { return glm::normalize(q); }

}  // namespace Engine::Quaternions
