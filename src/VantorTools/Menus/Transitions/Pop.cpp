#include "VantorTools/Menus/Transitions/Pop.h"

#include "VantorTools/Menus/Transitions/Channel.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

void Pop::Play(Menu& menu, Action callback) {
    const PopProperties& p = _popProperties;
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    Channel::Play(menu, body, manager,
                  {Channel::Alpha(p.FadeDelay, p.FadeDuration, p.FadeCurve, p.FromAlpha, p.ToAlpha),
                   Channel::LocalScale(p.ScaleDelay, p.ScaleDuration, p.ScaleCurve, p.FromScale, p.ToScale)},
                  std::move(callback));
}

void Pop::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        TransitionMath::SetLocalScale(*body, _popProperties.FromScale);
        TransitionMath::SetAlpha(*body, _popProperties.FromAlpha);
    }
}

void Pop::SetToTo(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        TransitionMath::SetLocalScale(*body, _popProperties.ToScale);
        TransitionMath::SetAlpha(*body, _popProperties.ToAlpha);
    }
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Pop::PopProperties) {
    using P = VantorTools::Menus::Transitions::Pop::PopProperties;
    type.Field("FromAlpha", &P::FromAlpha).Attr("Header", "Fade");
    type.Field("ToAlpha", &P::ToAlpha);
    type.Field("FadeDelay", &P::FadeDelay);
    type.Field("FadeDuration", &P::FadeDuration);
    type.Field("FadeCurve", &P::FadeCurve);
    type.Field("ScaleDelay", &P::ScaleDelay).Attr("Header", "Scale");
    type.Field("ScaleDuration", &P::ScaleDuration);
    type.Field("ScaleCurve", &P::ScaleCurve);
    type.Field("FromScale", &P::FromScale);
    type.Field("ToScale", &P::ToScale);
}

ENGINE_REGISTER(VantorTools::Menus::Transitions::Pop) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("_popProperties", &VantorTools::Menus::Transitions::Pop::_popProperties);
}
