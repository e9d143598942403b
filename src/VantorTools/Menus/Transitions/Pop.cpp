#include "VantorTools/Menus/Transitions/Pop.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

namespace {

using Phase = TransitionMath::Phase;

Engine::Routine PopRoutine(Engine::Ref<Body> body, Pop::PopProperties p, Transition::Action callback) {
    const double start = Engine::Time::UnscaledTime();
    const double fadeStart = start + p.FadeDelay;
    const double scaleStart = start + p.ScaleDelay;
    if (Body* live = body.Get()) {
        TransitionMath::SetAlpha(*live, p.FromAlpha);
        TransitionMath::SetLocalScale(*live, p.FromScale);
    }
    for (double now = start; !TransitionMath::Reached(now, start + p.TotalDuration()); now = Engine::Time::UnscaledTime()) {
        if (Body* live = body.Get()) {
            float t = 0.0f;
            switch (TransitionMath::ChannelAt(now, fadeStart, p.FadeDuration, p.FadeCurve, t)) {
                case Phase::Running: TransitionMath::SetAlpha(*live, TransitionMath::LerpClamped(p.FromAlpha, p.ToAlpha, t)); break;
                case Phase::Ended: TransitionMath::SetAlpha(*live, p.ToAlpha); break;
                case Phase::Waiting: break;
            }
            switch (TransitionMath::ChannelAt(now, scaleStart, p.ScaleDuration, p.ScaleCurve, t)) {
                case Phase::Running:
                    TransitionMath::SetLocalScale(*live, TransitionMath::LerpUnclamped(p.FromScale, p.ToScale, t));
                    break;
                case Phase::Ended: TransitionMath::SetLocalScale(*live, p.ToScale); break;
                case Phase::Waiting: break;
            }
        }
        co_await Engine::NextFrame{};
    }
    if (Body* live = body.Get()) {
        TransitionMath::SetAlpha(*live, p.ToAlpha);
        TransitionMath::SetLocalScale(*live, p.ToScale);
    }
    if (callback) callback();
}

}  // namespace

void Pop::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    if (!body || !manager) {
        if (body) {
            TransitionMath::SetAlpha(*body, _popProperties.ToAlpha);
            TransitionMath::SetLocalScale(*body, _popProperties.ToScale);
        }
        if (callback) callback();
        return;
    }
    manager->PlayTransition(menu, PopRoutine(body, _popProperties, std::move(callback)));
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
