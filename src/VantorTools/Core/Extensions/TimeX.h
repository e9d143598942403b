#pragma once
// Timers against the engine's scaled clock (seconds since start).
namespace VantorTools::Core::Extensions {

class TimeX {
public:
    static bool IsTimeUp(float startTime, float duration);
    // (now - startTime) / duration in [0, 1]; 1 for a duration of zero or less.
    static float TimeProgression(float startTime, float duration);
};

}  // namespace VantorTools::Core::Extensions
