#pragma once
// The session's play time, counted from the start of the program. Each frame adds the real time since the
// previous frame, at most 1 s, so time spent suspended or in the background adds at most 1 s.
#include "VantorTools/Core/DesignPatterns/SingletonAutoInitialize.h"

namespace VantorTools::NimboManager::Analyticss {

class AnalyticsTime final : public Core::DesignPatterns::SingletonAutoInitialize<AnalyticsTime> {
public:
    static constexpr double MaxFrameSeconds = 1.0;

    float SessionPlaytime() const { return sessionPlaytime; }

    void OnEnable() override;
    void Update() override;

private:
    // Seconds on the engine's real-time clock: the wall clock in a window, the simulated clock headless.
    double previousDateTimeNow = 0.0;
    double timeSpan = 0.0;
    float sessionPlaytime = 0.0f;
    bool m_clockNoted = false;
};

}  // namespace VantorTools::NimboManager::Analyticss
