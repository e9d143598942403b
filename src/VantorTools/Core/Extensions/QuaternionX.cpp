/*
 * Compares rotations by the angle between them and builds random ones from three engine draws.
 */
#include "VantorTools/Core/Extensions/QuaternionX.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Random.h"

namespace VantorTools::Core::Extensions {

bool QuaternionX::IsEqualTo(const Engine::Quaternion& quaternion, const Engine::Quaternion& other, float tolerance) {
    const float dot = glm::dot(quaternion, other);
    // abs treats q and -q as the same rotation, and min keeps rounding from pushing acos out of
    // its domain. The inputs are expected to be unit quaternions.
    const float angle = dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(std::abs(dot), 1.0f)) * 57.29578f;
    return angle * angle <= tolerance * tolerance;
}

Engine::Quaternion QuaternionX::RandomQuaternion() {
    const float x = Engine::Random::Range(-1.0f, 1.0f) * 180.0f;
    const float y = Engine::Random::Range(-1.0f, 1.0f) * 180.0f;
    const float z = Engine::Random::Range(-1.0f, 1.0f) * 180.0f;
    return Engine::Quaternions::Euler(x, y, z);
}

}  // namespace VantorTools::Core::Extensions
