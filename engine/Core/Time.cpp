/*
 * Passes each clock query, and the setter for the time scale, to whichever runtime is current at
 * the call; nothing is stored here.
 */
#include "engine/Core/Time.h"

#include "engine/Core/Runtime.h"

namespace Engine {

float Time::DeltaTime() { return Runtime::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Runtime::Current().UnscaledDeltaTime(); }
float Time::FixedDeltaTime() { return Runtime::Current().FixedDeltaTime(); }
// The scaled counterpart of UnscaledTime, read from the runtime's Time().
double Time::TimeSinceStart() { return Runtime::Current().Time(); }
double Time::UnscaledTime() { return Runtime::Current().UnscaledTime(); }
double Time::RealtimeSinceStartup() { return Runtime::Current().RealtimeSinceStartup(); }
float Time::TimeScale() { return Runtime::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
std::uint64_t Time::FrameCount() { return Runtime::Current().FrameCount(); }
bool Time::InFixedStep() { return Runtime::Current().InFixedStep(); }

}  // namespace Engine
