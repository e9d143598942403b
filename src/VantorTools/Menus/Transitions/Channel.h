#pragma once
// One property of a menu's body that a transition animates over real time: after `delay` seconds it goes from
// its start value to its end value in `duration` seconds, shaped by `curve`. Every transition plays its channels
// through the same routine, so they share one clock and one rule for the last frame.
#include <functional>
#include <vector>

#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Math/Vector.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

struct Channel {
    float delay = 0.0f;
    float duration = 0.0f;
    Engine::AnimationCurve curve;
    std::function<void(Body&)> setStart;
    std::function<void(Body&)> setEnd;
    std::function<void(Body&, float)> setAt;  // at a shaped progress

    float End() const { return delay + duration; }

    // The alpha moves with a clamped progress (a curve may overshoot); the position and the scale follow it.
    static Channel Alpha(float delay, float duration, const Engine::AnimationCurve& curve, float from, float to);
    static Channel AnchoredPosition(float delay, float duration, const Engine::AnimationCurve& curve,
                                    Engine::Vector2 from, Engine::Vector2 to);
    static Channel LocalScale(float delay, float duration, const Engine::AnimationCurve& curve, Engine::Vector3 from,
                              Engine::Vector3 to);

    // Puts the body at every channel's start, then runs them through the menu manager and calls back once the
    // last one has ended. With no manager the body takes the end values at once and the callback runs.
    static void Play(Menu& menu, Body* body, MenuManager* manager, std::vector<Channel> channels,
                     Transition::Action callback);
};

}  // namespace VantorTools::Menus::Transitions
