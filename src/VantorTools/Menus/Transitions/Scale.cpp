#include "VantorTools/Menus/Transitions/Scale.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

namespace {

Engine::Routine ScaleRoutine(Engine::Ref<Body> body, float duration, Engine::Vector3 from, Engine::Vector3 to,
                             Engine::AnimationCurve curve, Transition::Action callback) {
    const double start = Engine::Time::UnscaledTime();
    if (Body* live = body.Get()) TransitionMath::SetLocalScale(*live, from);
    while (true) {
        const double now = Engine::Time::UnscaledTime();
        if (TransitionMath::Reached(now, start + duration)) {
            if (Body* live = body.Get()) TransitionMath::SetLocalScale(*live, to);
            if (callback) callback();
            co_return;
        }
        const float t = TransitionMath::Progress(now - start, duration, curve);
        if (Body* live = body.Get()) TransitionMath::SetLocalScale(*live, TransitionMath::LerpUnclamped(from, to, t));
        co_await Engine::NextFrame{};
    }
}

}  // namespace

void Scale::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    if (!body || !manager) {
        if (body) TransitionMath::SetLocalScale(*body, _to);
        if (callback) callback();
        return;
    }
    manager->PlayTransition(menu, ScaleRoutine(body, _duration, _from, _to, _curve, std::move(callback)));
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
