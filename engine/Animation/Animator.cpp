/*
 * Runs a state machine over an AnimatorController asset: setters write named parameters into a
 * table, and Update advances the state clock, fires the events it passes and takes at most one
 * transition. Reset builds the table from the asset's defaults and enters the first state. Events
 * call methods on the owner's components, and those may set parameters or swap the controller in
 * the middle of Update.
 */
#include "engine/Animation/Animator.h"
#include "engine/Core/LogTags.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

void Animator::Awake() { Reset(); }

void Animator::SetController(AnimatorController* controller) {
    m_controller = Ref<AnimatorController>(controller);
    Reset();
}

void Animator::Reset() {
    m_values.clear();
    m_state.clear();
    m_stateTime = 0.0f;
    // Set before EnterState below: an entry event may call a setter, and Find would otherwise
    // start Reset again from inside itself.
    m_initialised = true;
    const AnimatorController* controller = m_controller.Get();
    if (!controller) return;
    for (const AnimatorParameter& parameter : controller->parameters) {
        Value value;
        value.type = parameter.type;
        switch (parameter.type) {
            case AnimatorParameterType::Float: value.number = parameter.defaultFloat; break;
            case AnimatorParameterType::Int: value.number = static_cast<float>(parameter.defaultInt); break;
            case AnimatorParameterType::Bool: value.number = parameter.defaultBool ? 1.0f : 0.0f; break;
            case AnimatorParameterType::Trigger: value.number = 0.0f; break;
        }
        // A name listed twice keeps the later entry's type and default.
        m_values[parameter.name] = value;
    }
    if (!controller->states.empty()) EnterState(controller->states.front().name);
}

// The setters' lookup, which needs the type to match as well as the name: SetBool on a Float
// parameter gets the same warning as an unknown name and writes nothing. The Reset fills the table
// when a setter comes first.
Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type) {
    if (!m_initialised) Reset();
    auto it = m_values.find(name);
    if (it == m_values.end() || it->second.type != type) {
        // Like a real controller: a missing parameter is a warning (once per name), and nothing changes.
        if (m_warned.insert(name).second) {
            LogTags::Animation.Warning("Animator on " + Owner().Name() + ": parameter '" + name + "' does not exist");
        }
        return nullptr;
    }
    return &it->second;
}

// Quiet lookup for getters and conditions: it doesn't check the type, warn or fill the table.
const Animator::Value* Animator::Find(const std::string& name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : &it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->number = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->number = static_cast<float>(value);
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->number = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->number = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->number = 0.0f;
}

float Animator::GetFloat(const std::string& name) const {
    const Value* v = Find(name);
    return v ? v->number : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name);
    // Rounds to nearest, so a Float parameter holding 2.6 reads as 3.
    return v ? static_cast<int>(std::lround(v->number)) : 0;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->number != 0.0f;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Trigger && v->number != 0.0f;
}
bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

void Animator::EnterState(const std::string& state) {
    m_state = state;
    m_stateTime = 0.0f;
    if (const AnimatorController* controller = m_controller.Get()) {
        // The window (-1, 0] takes in events at time 0, which the next Update would miss because
        // its window starts just after 0.
        if (const AnimatorState* entered = controller->FindState(state)) FireEvents(*entered, -1.0f, 0.0f);
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value* value = Find(condition.parameter);
        // An unknown parameter blocks the transition whatever the mode, IfNot included; an empty
        // condition list holds.
        if (!value) return false;
        const float v = value->number;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If: holds = v != 0.0f; break;
            case ConditionMode::IfNot: holds = v == 0.0f; break;
            case ConditionMode::Greater: holds = v > condition.threshold; break;
            case ConditionMode::Less: holds = v < condition.threshold; break;
            case ConditionMode::Equals: holds = v == condition.threshold; break;
            case ConditionMode::NotEqual: holds = v != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Events whose time lies in (from, to]; an event at 0 fires on entering the state.
void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    for (const AnimationEvent& event : state.events) {
        // The open start keeps an event on a frame boundary from firing twice: at 0.5 it fires in
        // (0.4, 0.5] and not in the window that starts at 0.5.
        if (event.time <= from || event.time > to) continue;
        const std::vector<Json> arguments =
            event.argument.is_null() ? std::vector<Json>{} : std::vector<Json>{event.argument};
        bool called = false;
        const TypeRegistry& registry = TypeRegistry::Instance();
        for (const auto& component : Owner().Components()) {
            const ClassInfo* info = registry.FindFor(*component);
            if (!info || !info->FindMethod(event.function) || !component->IsActiveAndEnabled()) continue;
            std::string error;
            if (!registry.Invoke(*component, event.function, arguments, nullptr, &error)) {
                LogTags::Animation.Error("Event " + event.function + " on " + Owner().Name() + ": " + error);
            }
            // Set even when Invoke failed, so the error isn't followed by a warning about a
            // missing receiver, and no second component gets the event.
            called = true;
            break;
        }
        if (!called) LogTags::Animation.Warning("Event " + event.function + " has no receiver on " + Owner().Name());
    }
}

void Animator::Update() {
    const AnimatorController* controller = m_controller.Get();
    if (!controller || controller->states.empty()) return;
    // The state is still empty when the last Reset found no controller or no states.
    if (m_state.empty()) EnterState(controller->states.front().name);
    const AnimatorState* state = controller->FindState(m_state);
    if (!state) return;

    const float previous = m_stateTime;
    m_stateTime += Time::DeltaTime() * m_speed;
    if (state->duration > 0.0f) {
        if (state->loop && m_stateTime > state->duration) {
            // Passing the end of a loop needs two windows. With a duration of 1.0, a previous time
            // of 0.9 and a step of 0.3, the clock reaches 1.2: events in (0.9, 1.0] fire first,
            // then those from 0 to 0.2, and the clock goes on from 0.2.
            FireEvents(*state, previous, state->duration);
            const float wrapped = std::fmod(m_stateTime, state->duration);
            FireEvents(*state, -1.0f, wrapped);
            m_stateTime = wrapped;
        } else {
            // Capped at the duration: without looping the clock runs on past the end, and from
            // then on the window is empty, so the last events don't repeat.
            FireEvents(*state, previous, std::min(m_stateTime, state->duration));
        }
    }
    if (!m_controller || m_state != state->name) return;  // an event may have changed everything

    // A state without duration counts as finished, so exit times up to 1 pass at once. Without
    // looping the value can exceed 1: 1.5 seconds into a 1 second state gives 1.5.
    const float normalized = state->duration > 0.0f ? m_stateTime / state->duration : 1.0f;
    for (const AnimatorTransition& transition : controller->transitions) {
        const bool fromHere = transition.from.empty() || transition.from == "Any" || transition.from == m_state;
        // Skipping the current state as a target keeps an "Any" transition whose conditions stay
        // true from restarting its state every frame.
        if (!fromHere || transition.to == m_state) continue;
        if (transition.exitTime >= 0.0f && normalized < transition.exitTime) continue;
        if (!ConditionsHold(transition)) continue;
        // Triggers are cleared only when the transition is taken, so a rejected one leaves them
        // set. This comes before EnterState, so a trigger set by an entry event of the new state
        // is kept for the next Update.
        for (const AnimatorCondition& condition : transition.conditions) {
            auto it = m_values.find(condition.parameter);
            if (it != m_values.end() && it->second.type == AnimatorParameterType::Trigger) it->second.number = 0.0f;
        }
        EnterState(transition.to);
        break;
    }
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Animator) {
    type.Field("m_controller", &Engine::Animator::m_controller);
    type.Field("m_speed", &Engine::Animator::m_speed);
}
