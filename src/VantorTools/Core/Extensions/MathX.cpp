/*
 * Integer division with remainder, greatest common divisor and a clamped range mapping, all
 * computed from the arguments alone; zero inputs that have no answer are logged and given a fixed
 * result.
 */
#include "VantorTools/Core/Extensions/MathX.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Core/Log.h"

namespace VantorTools::Core::Extensions {

int MathX::EuclidianDivision(int p, int d, int& r) {
    if (d == 0) {
        Engine::Log::Error("[MathX] EuclidianDivision by zero");
        r = p;
        return 0;
    }
    const int quotient = p / d;
    // The remainder takes the sign of p: -7 by 2 gives quotient -3 and r = -1.
    r = p - d * quotient;
    return quotient;
}

int MathX::PGCD(int A, int B) {
    if (A == 0 || B == 0) {
        Engine::Log::Error("[MathX] PGCD needs two non-zero values");
        return 0;
    }
    int larger = std::max(std::abs(A), std::abs(B));
    int smaller = std::min(std::abs(A), std::abs(B));
    while (true) {
        // For 12 and 18: 18 % 12 = 6, then 12 % 6 = 0, so 6 is returned.
        const int remainder = larger % smaller;
        if (remainder == 0) return smaller;
        larger = smaller;
        smaller = remainder;
    }
}

float MathX::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    // An empty input interval would divide by zero, so it maps to fMin.
    const float t = iMax == iMin ? 0.0f : std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
    return fMin + (fMax - fMin) * t;
}

}  // namespace VantorTools::Core::Extensions
