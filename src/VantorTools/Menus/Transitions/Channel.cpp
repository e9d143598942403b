/*
 * Builds channels and plays them. The factories pack a property's two ends, its setter and its
 * interpolation into closures, so one coroutine can drive any mix of properties against a single
 * unscaled clock. Play hands that coroutine to the menu manager, which starts and tracks the run.
 */
#include "VantorTools/Menus/Transitions/Channel.h"

#include <algorithm>
#include <utility>

#include "VantorTools/Menus/Body.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"

namespace VantorTools::Menus::Transitions {

namespace {

using Phase = TransitionMath::Phase;

template <typename V, typename Set, typename Lerp>
Channel Make(float delay, float duration, const Engine::AnimationCurve& curve, V from, V to, Set set, Lerp lerp) {
    Channel channel;
    channel.delay = delay;
    channel.duration = duration;
    channel.curve = curve;
    channel.setStart = [from, set](Body& body) { set(body, from); };
    channel.setEnd = [to, set](Body& body) { set(body, to); };
    channel.setAt = [from, to, set, lerp](Body& body, float t) { set(body, lerp(from, to, t)); };
    return channel;
}

// The parameters are taken by value because the coroutine lives on after Play has returned. The
// body is fetched again after each suspension: when there is none, the writes are skipped, but the
// clock runs on and the callback still comes.
Engine::Routine Run(Engine::Ref<Body> body, std::vector<Channel> channels, Transition::Action callback) {
    const double start = Engine::Time::UnscaledTime();
    // The run lasts until the latest channel end: a fade of 0 + 0.25 s beside a move of 0.1 + 0.3
    // s gives 0.4 s.
    float total = channels.empty() ? 0.0f : channels.front().End();
    for (const Channel& channel : channels) total = std::max(total, channel.End());
    if (Body* live = body.Get()) {
        // Delayed channels get their start value now too, so the body does not show an old value
        // while they wait.
        for (const Channel& channel : channels) channel.setStart(*live);
    }
    // With a total of 0 the loop is skipped, and the start and end values are both written without
    // waiting a frame.
    for (double now = start; !TransitionMath::Reached(now, start + total); now = Engine::Time::UnscaledTime()) {
        if (Body* live = body.Get()) {
            for (const Channel& channel : channels) {
                float t = 0.0f;
                switch (TransitionMath::ChannelAt(now, start + channel.delay, channel.duration, channel.curve, t)) {
                    case Phase::Running: channel.setAt(*live, t); break;
                    // A channel that ends before the others has its end value written again on
                    // each remaining frame.
                    case Phase::Ended: channel.setEnd(*live); break;
                    case Phase::Waiting: break;
                }
            }
        }
        co_await Engine::NextFrame{};
    }
    if (Body* live = body.Get()) {
        // The loop stops before it writes the frame that reaches the total, so the exact end
        // values are set here, even if a curve does not finish at 1.
        for (const Channel& channel : channels) channel.setEnd(*live);
    }
    if (callback) callback();
}

}  // namespace

Channel Channel::Alpha(float delay, float duration, const Engine::AnimationCurve& curve, float from, float to) {
    return Make(delay, duration, curve, from, to, &TransitionMath::SetAlpha, &TransitionMath::LerpClamped);
}

Channel Channel::AnchoredPosition(float delay, float duration, const Engine::AnimationCurve& curve,
                                  Engine::Vector2 from, Engine::Vector2 to) {
    return Make(delay, duration, curve, from, to, &TransitionMath::SetAnchoredPosition,
                &TransitionMath::LerpUnclamped<Engine::Vector2>);
}

Channel Channel::LocalScale(float delay, float duration, const Engine::AnimationCurve& curve, Engine::Vector3 from,
                            Engine::Vector3 to) {
    return Make(delay, duration, curve, from, to, &TransitionMath::SetLocalScale,
                &TransitionMath::LerpUnclamped<Engine::Vector3>);
}

void Channel::Play(Menu& menu, Body* body, MenuManager* manager, std::vector<Channel> channels,
                   Transition::Action callback) {
    if (!body || !manager) {
        if (body) {
            for (const Channel& channel : channels) channel.setEnd(*body);
        }
        if (callback) callback();
        return;
    }
    manager->PlayTransition(menu, Run(body, std::move(channels), std::move(callback)));
}

}  // namespace VantorTools::Menus::Transitions
