#pragma once
// Seedable random numbers shared by the whole of the current runtime, so a run can be replayed exactly; each
// runtime starts from the same state.
#include <cstdint>

#include "engine/Math/Vector.h"

namespace Engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t State();
    static void SetState(std::uint64_t state);

    static float Value();                         // [0, 1]
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, max); min when max <= min
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();

private:
    static std::uint64_t Next();
};

}  // namespace Engine
