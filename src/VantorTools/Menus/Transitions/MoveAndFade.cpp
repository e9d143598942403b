#include "VantorTools/Menus/Transitions/MoveAndFade.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

namespace {

using Phase = TransitionMath::Phase;

Engine::Routine MoveAndFadeRoutine(Engine::Ref<Body> body, MoveAndFade::MoveFadeProperties p, Engine::Vector2 fromPos,
                                   Engine::Vector2 toPos, Transition::Action callback) {
    const double start = Engine::Time::UnscaledTime();
    const double fadeStart = start + p.FadeDelay;
    const double moveStart = start + p.MoveDelay;
    if (Body* live = body.Get()) {
        TransitionMath::SetAlpha(*live, p.FromAlpha);
        TransitionMath::SetAnchoredPosition(*live, fromPos);
    }
    for (double now = start; !TransitionMath::Reached(now, start + p.TotalDuration()); now = Engine::Time::UnscaledTime()) {
        if (Body* live = body.Get()) {
            float t = 0.0f;
            switch (TransitionMath::ChannelAt(now, fadeStart, p.FadeDuration, p.FadeCurve, t)) {
                case Phase::Running: TransitionMath::SetAlpha(*live, TransitionMath::LerpClamped(p.FromAlpha, p.ToAlpha, t)); break;
                case Phase::Ended: TransitionMath::SetAlpha(*live, p.ToAlpha); break;
                case Phase::Waiting: break;
            }
            switch (TransitionMath::ChannelAt(now, moveStart, p.MoveDuration, p.MoveCurve, t)) {
                case Phase::Running:
                    TransitionMath::SetAnchoredPosition(*live, TransitionMath::LerpUnclamped(fromPos, toPos, t));
                    break;
                case Phase::Ended: TransitionMath::SetAnchoredPosition(*live, toPos); break;
                case Phase::Waiting: break;
            }
        }
        co_await Engine::NextFrame{};
    }
    if (Body* live = body.Get()) {
        TransitionMath::SetAlpha(*live, p.ToAlpha);
        TransitionMath::SetAnchoredPosition(*live, toPos);
    }
    if (callback) callback();
}

}  // namespace

void MoveAndFade::Play(Menu& menu, Action callback) {
    const MoveFadeProperties& p = _moveFadeProperties;
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    if (!body || !manager) {
        if (body) {
            TransitionMath::SetAlpha(*body, p.ToAlpha);
            TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(p.ToPosition, *body));
        }
        if (callback) callback();
        return;
    }
    const Engine::Vector2 fromPos = TransitionMath::InBodySizes(p.FromPosition, *body);
    const Engine::Vector2 toPos = TransitionMath::InBodySizes(p.ToPosition, *body);
    manager->PlayTransition(menu, MoveAndFadeRoutine(body, p, fromPos, toPos, std::move(callback)));
}

void MoveAndFade::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(_moveFadeProperties.FromPosition, *body));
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
