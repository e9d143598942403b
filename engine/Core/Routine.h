#pragma once
// Timed routines: C++20 coroutines that the runtime resumes once per frame (or when their wait is over).
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
//   StartRoutine(Blink());
//
// The first step runs inside StartRoutine. A routine stops when it returns, when it is stopped by handle,
// or when its component is destroyed or its object deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Component;
class Routine;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Condition, Child } kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<struct RoutineState> child;
};

struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineWait wait;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    bool done = false;
    bool running = false;  // inside a resume: destruction of the frame must wait
    bool stopRequested = false;
    std::uint64_t waitFrame = 0;  // the frame in which the current wait began

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

class Routine {
public:
    struct promise_type {
        // Not owning: the state owns the coroutine frame, so owning it back would keep both alive forever.
        RoutineState* state = nullptr;
        Routine get_return_object() {
            auto owned = std::make_shared<RoutineState>();
            owned->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            state = owned.get();
            return Routine(std::move(owned));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : m_state(std::move(state)) {}
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() = default;  // a routine never started is destroyed with its state

    // Awaiting a routine inside another starts it and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

    const std::shared_ptr<RoutineState>& State() const { return m_state; }

private:
    std::shared_ptr<RoutineState> m_state;
};

// Waits, to be used with co_await inside a routine.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {  // scaled game time
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // unscaled time
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once per frame, from the next frame on
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// A handle to a started routine; stopping a finished routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}
    bool IsRunning() const;
    std::weak_ptr<RoutineState> State() const { return m_state; }

private:
    std::weak_ptr<RoutineState> m_state;
};

}  // namespace Engine
