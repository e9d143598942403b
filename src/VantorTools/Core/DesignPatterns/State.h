#pragma once
// State<T>: one state of a StateMachineComponent<T> on the same scene object. The machine calls its hooks
// while it is the current state; a state switches itself in and out through EnableState / DisableState.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace VantorTools::Core::DesignPatterns {

template <typename T>
class State : public Engine::Component {
public:
    T* Context() const { return context.Get(); }
    bool Activate() const { return activate; }

    virtual void InitializeState(T* _stateMachine) { context = _stateMachine; }
    virtual void StartState() { activate = true; }
    virtual void UpdateState() {}
    virtual void FixedUpdateState() {}
    virtual void LateUpdateState() {}
    virtual void EndState() { activate = false; }

    void EnableState() {
        if (T* machine = context.Get()) machine->SwitchToState(this);
    }
    void DisableState() {
        if (T* machine = context.Get()) machine->SwitchToState(static_cast<State<T>*>(nullptr));
    }

protected:
    Engine::Ref<T> context;
    bool activate = false;
};

}  // namespace VantorTools::Core::DesignPatterns
