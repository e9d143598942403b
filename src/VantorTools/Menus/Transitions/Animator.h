/*
 * A transition whose motion lives in an animation controller; its own data is the parameter to
 * set, one value per parameter type and the time to wait. The setters only store, so they must
 * come before Play to have an effect on it.
 */
#pragma once
// Sets a parameter of the menu's animation controller (which plays the show or hide), then waits game time.
#include <cstdint>
#include <string>

#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Transitions {

class Animator : public Transition {
    ENGINE_REFLECTABLE();

public:
    enum class ParameterTypes : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    void Play(Menu& menu, Action callback) override;
    // Cancels the running wait and leaves the controller's parameters as they are; no body
    // property is written.
    void SetToFrom(Menu& menu) override { StopRunning(menu); }
    void SetToTo(Menu& menu) override { StopRunning(menu); }

    void SetDuration(float value) { duration = value; }
    void SetParameter(ParameterTypes type, std::string name) {
        parameterType = type;
        parameterName = std::move(name);
    }
    // Play reads only the value that matches parameterType, and a Trigger reads none of them.
    void SetValues(float asFloat, int asInt, bool asBool) {
        parameterValueFloat = asFloat;
        parameterValueInt = asInt;
        parameterValueBool = asBool;
    }

private:
    float duration = 0.25f;
    ParameterTypes parameterType = ParameterTypes::Trigger;
    std::string parameterName;
    float parameterValueFloat = 0.0f;
    int parameterValueInt = 0;
    bool parameterValueBool = true;
};

}  // namespace VantorTools::Menus::Transitions
