#pragma once
// The routines of one runtime. A routine runs its first step when it starts, then is resumed once a frame
// (after Update) when what it waits for has come; it stops when it returns, when it is stopped, or with its
// owner. The runtime passes in the frame's clocks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Routine.h"

namespace Engine {

// The clocks a wait is measured against.
struct RoutineClock {
    std::uint64_t frame = 0;
    double time = 0.0;  // scaled
    double unscaledTime = 0.0;
};

class RoutineScheduler {
public:
    // Takes `state` (a routine not yet done) on behalf of `owner` and runs its first step.
    RoutineHandle Start(Component* owner, std::shared_ptr<RoutineState> state, const RoutineClock& clock);
    // A routine awaited by the running one: it belongs to the same owner.
    void AttachChild(const std::shared_ptr<RoutineState>& child, const RoutineClock& clock);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);
    // Resumes every routine whose wait is over; those started meanwhile wait for the next frame.
    void RunReady(const RoutineClock& clock);
    // Forgets the routines that have ended or were stopped.
    void ForgetEnded();
    void Clear() { m_routines.clear(); }

    // The routine being resumed, for the awaiters.
    RoutineState* Running() const { return m_running; }

private:
    void Resume(const std::shared_ptr<RoutineState>& state, const RoutineClock& clock);
    static bool Ready(const RoutineState& state, const RoutineClock& clock);

    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::uint64_t m_nextId = 1;
    RoutineState* m_running = nullptr;
};

}  // namespace Engine
