/*
 * Keeps the started routines alive and drives them: Start runs the first step, and RunReady then
 * resumes each one whose wait is over. A routine may start or stop others, or itself, from inside
 * its own step, so m_running tracks the innermost one. A coroutine frame must not be destroyed
 * while it executes; Stop therefore only marks a running routine, and Resume destroys the frame
 * once control is back.
 */
#include "engine/Core/RoutineScheduler.h"

namespace Engine {

namespace {
bool Ended(const std::shared_ptr<RoutineState>& routine) { return routine->done || routine->stopRequested; }
}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, std::shared_ptr<RoutineState> state,
                                      const RoutineClock& clock) {
    state->owner = owner;
    state->id = m_nextId++;
    // Listed before its first step, so StopAllOf can find it even during that step.
    m_routines.push_back(state);
    Resume(state, clock);
    return RoutineHandle(state);
}

void RoutineScheduler::AttachChild(const std::shared_ptr<RoutineState>& child, const RoutineClock& clock) {
    // The child takes its parent's owner, so stopping all of that owner's routines ends both.
    Start(m_running ? m_running->owner : nullptr, child, clock);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state, const RoutineClock& clock) {
    // Resumes nest when a routine starts another; the outer one is put back afterwards.
    RoutineState* previous = m_running;
    m_running = state.get();
    state->running = true;
    // Cleared before the resume, because the next await inside it fills in the new wait.
    state->wait = RoutineWait{};
    state->waitFrame = clock.frame;
    state->handle.resume();
    state->running = false;
    m_running = previous;
    if ((state->done || state->stopRequested) && state->handle) {
        state->handle.destroy();
        state->handle = {};
        state->done = true;
    }
}

bool RoutineScheduler::Ready(const RoutineState& state, const RoutineClock& clock) {
    const RoutineWait& wait = state.wait;
    const bool laterFrame = clock.frame > state.waitFrame;
    switch (wait.kind) {
        // A stopped child counts as ended too, so its parent goes on instead of waiting forever.
        case RoutineWait::Kind::Child: return !wait.child || Ended(wait.child);
        case RoutineWait::Kind::NextFrame: return laterFrame;
        // The small slack absorbs rounding in the summed time, which could otherwise cost one more
        // frame.
        case RoutineWait::Kind::ScaledTime: return laterFrame && clock.time + 1e-9 >= wait.until;
        case RoutineWait::Kind::RealTime: return laterFrame && clock.unscaledTime + 1e-9 >= wait.until;
        case RoutineWait::Kind::Condition: return laterFrame && (!wait.condition || wait.condition());
    }
    return true;
}

void RoutineScheduler::RunReady(const RoutineClock& clock) {
    // The count is fixed up front: routines started during this pass have had their first step and
    // wait for the next pass. Indexing and the copied pointer stay valid when the vector grows,
    // and ended entries are erased only after the loop.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = m_routines[i];
        if (Ended(state) || !state->handle) continue;
        if (Ready(*state, clock)) Resume(state, clock);
    }
    ForgetEnded();
}

void RoutineScheduler::ForgetEnded() { std::erase_if(m_routines, Ended); }

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    std::shared_ptr<RoutineState> state = handle.State().lock();
    if (!state || state->done) return;
    state->stopRequested = true;
    if (!state->running && state->handle) {
        state->handle.destroy();
        state->handle = {};
        state->done = true;
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (const auto& state : m_routines) {
        // Stopped entries stay in the list until ForgetEnded removes them.
        if (state->owner == &owner && !state->done) Stop(RoutineHandle(state));
    }
}

}  // namespace Engine
