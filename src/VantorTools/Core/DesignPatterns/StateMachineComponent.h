#pragma once
// StateMachineComponent<T>: holds the State<T> components of its scene object and forwards the per-frame
// calls to the current one. T is the deriving machine class.
//
//   class Door final : public StateMachineComponent<Door> {};
//   class DoorOpen final : public State<Door> { void StartState() override; };
//   door.SwitchToState(typeid(DoorOpen));
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "VantorTools/Core/DesignPatterns/State.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"

namespace VantorTools::Core::DesignPatterns {

template <typename T>
class StateMachineComponent : public Engine::Component {
public:
    using StateType = State<T>;

    const std::vector<Engine::Ref<StateType>>& States() const { return states; }
    // The current state (a member named State would clash with the State<T> template).
    StateType* CurrentState() const { return state.Get(); }

    void AddState(StateType* _state) {
        states.emplace_back(_state);
        _state->InitializeState(static_cast<T*>(this));
    }
    // The current state stays current.
    void RemoveState(StateType* _state) {
        auto found = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.Get() == _state; });
        if (found != states.end()) states.erase(found);
    }

    // The first state whose class is exactly `_type`; a base class of the states finds nothing.
    StateType* GetState(const std::type_info& _type) const {
        for (const auto& candidate : states) {
            if (StateType* s = candidate.Get(); s && typeid(*s) == _type) return s;
        }
        return nullptr;
    }

    void SwitchToState(const std::type_info& _type) {
        if (StateType* found = GetState(_type)) SwitchToState(found);
    }
    // None ends the current state and leaves none current.
    void SwitchToState(StateType* _state) {
        if (state.Get() == _state) return;
        if (StateType* current = state.Get()) current->EndState();
        state = _state;
        if (_state) _state->StartState();
    }

    void Awake() override {
        for (StateType* found : Owner().template GetComponents<StateType>()) AddState(found);
    }
    void Update() override {
        if (StateType* current = state.Get()) current->UpdateState();
    }
    void FixedUpdate() override {
        if (StateType* current = state.Get()) current->FixedUpdateState();
    }
    void LateUpdate() override {
        if (StateType* current = state.Get()) current->LateUpdateState();
    }

protected:
    std::vector<Engine::Ref<StateType>> states;
    Engine::Ref<StateType> state;
};

}  // namespace VantorTools::Core::DesignPatterns
