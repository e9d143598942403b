#pragma once
// The animation controller component: parameters by name and the state machine of its controller asset.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {

// Setters only store values; they take effect at the next Update, which tests the transitions. The
// controller asset is read and not changed, while the parameter values, state and clock belong to
// this component.
class Animator final : public Component {
    ENGINE_REFLECTABLE();

public:
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const std::string& CurrentState() const { return m_state; }
    // Seconds in the current state: wraps for a looping state, runs on past the duration for
    // others.
    float StateTime() const { return m_stateTime; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorController* Controller() const { return m_controller.Get(); }
    void SetController(AnimatorController* controller);

    // Advances the state machine; the runtime calls it every frame through Update.
    void Update() override;
    void Awake() override;

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float number = 0.0f;  // floats, ints and bools (1/0) alike
    };
    // Null when the name is unknown or has another type; the pointer is good until Reset clears
    // the map.
    Value* Find(const std::string& name, AnimatorParameterType type);
    const Value* Find(const std::string& name) const;
    void Reset();
    void EnterState(const std::string& state);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void FireEvents(const AnimatorState& state, float from, float to);

    Ref<AnimatorController> m_controller;
    float m_speed = 1.0f;
    std::unordered_map<std::string, Value> m_values;
    // Not cleared by Reset, so a name already warned about stays quiet after a controller change.
    std::unordered_set<std::string> m_warned;
    std::string m_state;
    float m_stateTime = 0.0f;
    // Tells a setter whether Reset has run, since it may be called before Awake.
    bool m_initialised = false;
};

}  // namespace Engine
