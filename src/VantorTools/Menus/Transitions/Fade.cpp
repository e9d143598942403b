#include "VantorTools/Menus/Transitions/Fade.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

namespace {

Engine::Routine FadeRoutine(Engine::Ref<Body> body, float duration, float from, float to, Engine::AnimationCurve curve,
                            Transition::Action callback) {
    const double start = Engine::Time::UnscaledTime();
    if (Body* live = body.Get()) TransitionMath::SetAlpha(*live, from);
    while (true) {
        const double now = Engine::Time::UnscaledTime();
        if (TransitionMath::Reached(now, start + duration)) {
            if (Body* live = body.Get()) TransitionMath::SetAlpha(*live, to);
            if (callback) callback();
            co_return;
        }
        const float t = TransitionMath::Progress(now - start, duration, curve);
        if (Body* live = body.Get()) TransitionMath::SetAlpha(*live, TransitionMath::LerpClamped(from, to, t));
        co_await Engine::NextFrame{};
    }
}

}  // namespace

void Fade::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    if (!body || !manager) {
        if (body) TransitionMath::SetAlpha(*body, _toAlpha);
        if (callback) callback();
        return;
    }
    manager->PlayTransition(menu, FadeRoutine(body, _duration, _fromAlpha, _toAlpha, _curve, std::move(callback)));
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
