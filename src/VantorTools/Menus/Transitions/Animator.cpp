/*
 * Leaves the visible motion to the engine's animator: Play sets one parameter on the controller
 * found under the menu, then has the menu manager run a plain wait that ends in the callback. The
 * two are not linked, so `duration` has to be kept in step with the controller's animation by
 * hand.
 */
#include "VantorTools/Menus/Transitions/Animator.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/Wait.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

void Animator::Play(Menu& menu, Action callback) {
    // With no controller no parameter is set, but the wait below still runs, so the callback keeps
    // its timing.
    if (Engine::Animator* controller = menu.Owner().GetComponentInChildren<Engine::Animator>(false)) {
        switch (parameterType) {
            case ParameterTypes::Float: controller->SetFloat(parameterName, parameterValueFloat); break;
            case ParameterTypes::Int: controller->SetInteger(parameterName, parameterValueInt); break;
            case ParameterTypes::Bool: controller->SetBool(parameterName, parameterValueBool); break;
            case ParameterTypes::Trigger: controller->SetTrigger(parameterName); break;
        }
    }
    MenuManager* manager = ManagerOf(menu);
    if (!manager) {
        // Nothing can run the wait here, so the callback is called at once and its caller is not
        // left waiting.
        if (callback) callback();
        return;
    }
    manager->PlayTransition(menu, Wait::WaitRoutine(duration, std::move(callback)));
}

}  // namespace VantorTools::Menus::Transitions

// These numbers repeat the enum's values in the header, so the two must change together.
ENGINE_REGISTER_ENUM(VantorTools::Menus::Transitions::Animator::ParameterTypes, {"Float", 0}, {"Int", 1}, {"Bool", 2},
                     {"Trigger", 3})

ENGINE_REGISTER(VantorTools::Menus::Transitions::Animator) {
    using A = VantorTools::Menus::Transitions::Animator;
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("duration", &A::duration);
    type.Field("parameterType", &A::parameterType);
    type.Field("parameterName", &A::parameterName);
    type.Field("parameterValueFloat", &A::parameterValueFloat);
    type.Field("parameterValueInt", &A::parameterValueInt);
    type.Field("parameterValueBool", &A::parameterValueBool);
}
