/*
 * Looks up parameters and states by name, and registers the controller's types and fields with the
 * reflection system, through which data asset files are read. Animator uses the state lookup on
 * entering a state and in Update, and copies the parameters into its own table.
 */
#include "engine/Animation/AnimatorController.h"

#include "engine/Reflection/Registration.h"

namespace Engine {

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

// Linear search, so the first of two states with the same name is found. The pointer leads into
// the vector and is good only until states is changed.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::AnimatorParameterType, {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3})
ENGINE_REGISTER_ENUM(Engine::ConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4},
                     {"NotEqual", 5})

ENGINE_REGISTER(Engine::AnimatorParameter) {
    type.Field("name", &Engine::AnimatorParameter::name);
    type.Field("type", &Engine::AnimatorParameter::type);
    // Animator copies only the default that matches the type; a Trigger starts unset whatever
    // these hold.
    type.Field("defaultFloat", &Engine::AnimatorParameter::defaultFloat);
    type.Field("defaultInt", &Engine::AnimatorParameter::defaultInt);
    type.Field("defaultBool", &Engine::AnimatorParameter::defaultBool);
}

ENGINE_REGISTER(Engine::AnimationEvent) {
    // An event later than its state's duration doesn't fire, because Animator caps its windows
    // there.
    type.Field("time", &Engine::AnimationEvent::time);
    type.Field("function", &Engine::AnimationEvent::function);
    type.Field("argument", &Engine::AnimationEvent::argument);
}

ENGINE_REGISTER(Engine::AnimatorState) {
    type.Field("name", &Engine::AnimatorState::name);
    type.Field("duration", &Engine::AnimatorState::duration);
    type.Field("loop", &Engine::AnimatorState::loop);
    type.Field("events", &Engine::AnimatorState::events);
}

ENGINE_REGISTER(Engine::AnimatorCondition) {
    type.Field("parameter", &Engine::AnimatorCondition::parameter);
    type.Field("mode", &Engine::AnimatorCondition::mode);
    // Used by the four comparing modes; If and IfNot test against zero.
    type.Field("threshold", &Engine::AnimatorCondition::threshold);
}

ENGINE_REGISTER(Engine::AnimatorTransition) {
    type.Field("from", &Engine::AnimatorTransition::from);
    type.Field("to", &Engine::AnimatorTransition::to);
    type.Field("conditions", &Engine::AnimatorTransition::conditions);
    type.Field("exitTime", &Engine::AnimatorTransition::exitTime);
}

ENGINE_REGISTER(Engine::AnimatorController) {
    type.Field("parameters", &Engine::AnimatorController::parameters);
    type.Field("states", &Engine::AnimatorController::states);
    // Order is priority: Animator takes the first one that qualifies.
    type.Field("transitions", &Engine::AnimatorController::transitions);
}
