#include "VantorTools/Menus/Transitions/MoveAndFade.h"

#include "VantorTools/Menus/Transitions/Channel.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

void MoveAndFade::Play(Menu& menu, Action callback) {
    const MoveFadeProperties& p = _moveFadeProperties;
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    std::vector<Channel> channels{Channel::Alpha(p.FadeDelay, p.FadeDuration, p.FadeCurve, p.FromAlpha, p.ToAlpha)};
    if (body) {
        channels.push_back(Channel::AnchoredPosition(p.MoveDelay, p.MoveDuration, p.MoveCurve,
                                                     TransitionMath::InBodySizes(p.FromPosition, *body),
                                                     TransitionMath::InBodySizes(p.ToPosition, *body)));
    }
    Channel::Play(menu, body, manager, std::move(channels), std::move(callback));
}

void MoveAndFade::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        TransitionMath::SetAnchoredPosition(*body,
                                            TransitionMath::InBodySizes(_moveFadeProperties.FromPosition, *body));
        TransitionMath::SetAlpha(*body, _moveFadeProperties.FromAlpha);
    }
}

void MoveAndFade::SetToTo(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(_moveFadeProperties.ToPosition, *body));
        TransitionMath::SetAlpha(*body, _moveFadeProperties.ToAlpha);
    }
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::MoveAndFade::MoveFadeProperties) {
    using P = VantorTools::Menus::Transitions::MoveAndFade::MoveFadeProperties;
    type.Field("FromAlpha", &P::FromAlpha).Attr("Header", "Fade");
    type.Field("ToAlpha", &P::ToAlpha);
    type.Field("FadeDelay", &P::FadeDelay);
    type.Field("FadeDuration", &P::FadeDuration);
    type.Field("FadeCurve", &P::FadeCurve);
    type.Field("MoveDelay", &P::MoveDelay).Attr("Header", "Move");
    type.Field("MoveDuration", &P::MoveDuration);
    type.Field("MoveCurve", &P::MoveCurve);
    type.Field("FromPosition", &P::FromPosition);
    type.Field("ToPosition", &P::ToPosition);
}

ENGINE_REGISTER(VantorTools::Menus::Transitions::MoveAndFade) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("_moveFadeProperties", &VantorTools::Menus::Transitions::MoveAndFade::_moveFadeProperties);
}
