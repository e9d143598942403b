#pragma once
// The current runtime's clocks. Scaled time is game time; unscaled time is real time
// (the wall clock in a window, a fixed 1/60 s step per frame headless).
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime();  // scaled; the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();  // scaled time at the start of this frame
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace Engine
