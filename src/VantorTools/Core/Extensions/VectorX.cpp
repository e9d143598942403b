/*
 * Interval helpers that read x as the start and y as the end.
 */
#include "VantorTools/Core/Extensions/VectorX.h"

#include <algorithm>

#include "engine/Core/Random.h"

namespace VantorTools::Core::Extensions {

float VectorX::Lerp(Engine::Vector2 interval, float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    // A descending interval works too: (20, 10) at 0.25 gives 17.5.
    return interval.x + (interval.y - interval.x) * t;
}

float VectorX::RandomRange(Engine::Vector2 range) { return Engine::Random::Range(range.x, range.y); }

}  // namespace VantorTools::Core::Extensions
