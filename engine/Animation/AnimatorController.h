#pragma once
// An animation controller asset: named parameters, simple timed states with events, and transitions
// guarded by parameter conditions. The renderer poses the simple models from the parameters; the
// states exist for what game code waits on (a finish that ends "by an animation event").
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Reflection/Json.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Calls `function` on the animator's object (the first component that has it) when the state passes `time`.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the state
    std::string function;
    Json argument;  // passed when not null
};

struct AnimatorState {
    std::string name;
    float duration = 1.0f;  // seconds; 0 for a state without time
    bool loop = true;
    std::vector<AnimationEvent> events;
};

enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // "" or "Any": from every state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers used here are consumed
    float exitTime = -1.0f;  // normalised time of `from` after which the transition may fire; < 0: any time
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // the first is the entry state
    std::vector<AnimatorTransition> transitions;

    const AnimatorParameter* FindParameter(const std::string& name) const;
    const AnimatorState* FindState(const std::string& name) const;
};

}  // namespace Engine
