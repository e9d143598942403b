#include "VantorTools/Menus/Transitions/Move.h"

#include "VantorTools/Menus/Transitions/Channel.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

void Move::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    std::vector<Channel> channels;
    // The body's size is read once, when the run starts.
    if (body) {
        channels.push_back(Channel::AnchoredPosition(0.0f, _duration, _curve, TransitionMath::InBodySizes(_from, *body),
                                                     TransitionMath::InBodySizes(_to, *body)));
    }
    Channel::Play(menu, body, manager, std::move(channels), std::move(callback));
}

void Move::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu))
        TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(_from, *body));
}

void Move::SetToTo(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(_to, *body));
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Move) {
    using M = VantorTools::Menus::Transitions::Move;
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("_duration", &M::_duration);
    type.Field("_curve", &M::_curve);
    type.Field("_from", &M::_from);
    type.Field("_to", &M::_to);
}
