/*
 * Turns each co_await into a wait recorded in the running routine's state, which the scheduler
 * reads later to decide when to resume it. The awaiting coroutine handle goes unused because the
 * state already holds it. An await with no running routine logs an error and records nothing.
 */
#include "engine/Core/Routine.h"

#include <exception>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to sort it by type; it ends here, so an error in one routine does not
        // escape through resume().
        throw;
    } catch (const std::exception& error) {
        LogTags::Core.Error(std::string("A routine stopped on an error: ") + error.what());
    } catch (...) {
        LogTags::Core.Error("A routine stopped on an unknown error");
    }
    state->done = true;
}

namespace {

RoutineState* WaitingRoutine(const char* what) {
    RoutineState* state = Runtime::RunningRoutine();
    if (!state) LogTags::Core.Error(std::string(what) + " awaited outside a running routine");
    return state;
}

void SetWait(RoutineWait::Kind kind, double until, std::function<bool()> condition = {}) {
    if (RoutineState* state = WaitingRoutine("A wait")) {
        state->wait.kind = kind;
        state->wait.until = until;
        state->wait.condition = std::move(condition);
        state->wait.child.reset();
        // Time, condition and next-frame waits need a frame later than this one, so even a wait of
        // zero seconds yields once.
        state->waitFrame = Runtime::Current().FrameCount();
    }
}

}  // namespace

// Returning false lets the parent go on at once, without suspending.
bool Routine::await_suspend(std::coroutine_handle<>) {
    RoutineState* parent = WaitingRoutine("A routine");
    if (!parent || !m_state) return false;
    Runtime& runtime = Runtime::Current();
    // The child takes its first step before the parent's wait is recorded, so a child that never
    // waits costs the parent no frame.
    runtime.AttachChildRoutine(m_state);
    if (m_state->done || m_state->stopRequested) return false;  // finished within its first step
    parent->wait.kind = RoutineWait::Kind::Child;
    parent->wait.child = m_state;
    parent->wait.condition = {};
    parent->waitFrame = runtime.FrameCount();
    return true;
}

void NextFrame::await_suspend(std::coroutine_handle<>) const { SetWait(RoutineWait::Kind::NextFrame, 0.0); }

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
    // Stored as an absolute deadline: 0.5 seconds awaited at time 10 ends at 10.5.
    SetWait(RoutineWait::Kind::ScaledTime, Runtime::Current().Time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
    SetWait(RoutineWait::Kind::RealTime, Runtime::Current().UnscaledTime() + seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const { SetWait(RoutineWait::Kind::Condition, 0.0, condition); }

bool RoutineHandle::IsRunning() const {
    // The handle is weak, so a state that is already gone reads as not running.
    auto state = m_state.lock();
    return state && !state->done && !state->stopRequested;
}

}  // namespace Engine
