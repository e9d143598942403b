/*
 * Measures elapsed time from a start time the caller keeps, so no timer state is held here.
 */
#include "VantorTools/Core/Extensions/TimeX.h"

#include <algorithm>

#include "engine/Core/Time.h"

namespace VantorTools::Core::Extensions {

namespace {
float Elapsed(float startTime) { return static_cast<float>(Engine::Time::TimeSinceStart()) - startTime; }
}  // namespace

bool TimeX::IsTimeUp(float startTime, float duration) { return duration <= Elapsed(startTime); }

float TimeX::TimeProgression(float startTime, float duration) {
    // Returning early keeps a zero duration out of the division, and applies even when startTime
    // lies ahead.
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(Elapsed(startTime) / duration, 0.0f, 1.0f);
}

}  // namespace VantorTools::Core::Extensions
