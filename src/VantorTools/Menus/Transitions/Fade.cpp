#include "VantorTools/Menus/Transitions/Fade.h"

#include "VantorTools/Menus/Transitions/Channel.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

void Fade::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    Channel::Play(menu, body, manager, {Channel::Alpha(0.0f, _duration, _curve, _fromAlpha, _toAlpha)},
                  std::move(callback));
}

void Fade::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) TransitionMath::SetAlpha(*body, _fromAlpha);
}

void Fade::SetToTo(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) TransitionMath::SetAlpha(*body, _toAlpha);
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Fade) {
    using F = VantorTools::Menus::Transitions::Fade;
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("_duration", &F::_duration);
    type.Field("_fromAlpha", &F::_fromAlpha);
    type.Field("_toAlpha", &F::_toAlpha);
    type.Field("_curve", &F::_curve);
}
