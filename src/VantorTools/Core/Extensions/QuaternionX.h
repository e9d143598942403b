#pragma once
#include "engine/Math/Quaternion.h"

namespace VantorTools::Core::Extensions {

class QuaternionX {
public:
    // The angle between the two rotations, in degrees, is at most `tolerance`.
    static bool IsEqualTo(const Engine::Quaternion& quaternion, const Engine::Quaternion& other, float tolerance);
    // Euler angles each uniform in [-180, 180] degrees.
    static Engine::Quaternion RandomQuaternion();
};

}  // namespace VantorTools::Core::Extensions
