#include "VantorTools/Menus/Transitions/Scale.h"

#include "VantorTools/Menus/Transitions/Channel.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

void Scale::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    Channel::Play(menu, body, manager, {Channel::LocalScale(0.0f, _duration, _curve, _from, _to)}, std::move(callback));
}

void Scale::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) TransitionMath::SetLocalScale(*body, _from);
}

void Scale::SetToTo(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) TransitionMath::SetLocalScale(*body, _to);
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Scale) {
    using S = VantorTools::Menus::Transitions::Scale;
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("_duration", &S::_duration);
    type.Field("_curve", &S::_curve);
    type.Field("_from", &S::_from);
    type.Field("_to", &S::_to);
}
