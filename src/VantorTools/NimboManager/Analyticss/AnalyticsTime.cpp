/*
 * Adds up play time frame by frame from differences of the real-time clock.
 */
#include "VantorTools/NimboManager/Analyticss/AnalyticsTime.h"

#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager::Analyticss {

void AnalyticsTime::OnEnable() {
    // Only the first enable sets the starting point; later ones leave it alone.
    if (m_clockNoted) return;
    m_clockNoted = true;
    previousDateTimeNow = Engine::Time::RealtimeSinceStartup();
}

void AnalyticsTime::Update() {
    const double now = Engine::Time::RealtimeSinceStartup();
    timeSpan = now - previousDateTimeNow;
    previousDateTimeNow = now;
    // A 30 s gap adds 1 s, a negative one adds nothing.
    sessionPlaytime += static_cast<float>(std::clamp(timeSpan, 0.0, MaxFrameSeconds));
}

}  // namespace VantorTools::NimboManager::Analyticss

ENGINE_REGISTER(VantorTools::NimboManager::Analyticss::AnalyticsTime) {}
