#include "VantorTools/Menus/Transitions/Move.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

namespace {

Engine::Routine MoveRoutine(Engine::Ref<Body> body, float duration, Engine::Vector2 from, Engine::Vector2 to,
                            Engine::AnimationCurve curve, Transition::Action callback) {
    const double start = Engine::Time::UnscaledTime();
    if (Body* live = body.Get()) TransitionMath::SetAnchoredPosition(*live, from);
    while (true) {
        const double now = Engine::Time::UnscaledTime();
        if (TransitionMath::Reached(now, start + duration)) {
            if (Body* live = body.Get()) TransitionMath::SetAnchoredPosition(*live, to);
            if (callback) callback();
            co_return;
        }
        const float t = TransitionMath::Progress(now - start, duration, curve);
        if (Body* live = body.Get()) TransitionMath::SetAnchoredPosition(*live, TransitionMath::LerpUnclamped(from, to, t));
        co_await Engine::NextFrame{};
    }
}

}  // namespace

void Move::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    if (!body || !manager) {
        if (body) TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(_to, *body));
        if (callback) callback();
        return;
    }
    // The body's size is read once, when the run starts.
    const Engine::Vector2 from = TransitionMath::InBodySizes(_from, *body);
    const Engine::Vector2 to = TransitionMath::InBodySizes(_to, *body);
    manager->PlayTransition(menu, MoveRoutine(body, _duration, from, to, _curve, std::move(callback)));
}

void Move::SetToFrom(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) TransitionMath::SetAnchoredPosition(*body, TransitionMath::InBodySizes(_from, *body));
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
