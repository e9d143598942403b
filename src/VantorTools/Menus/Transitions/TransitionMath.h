#pragma once
// The clock and interpolation rules every menu transition shares.
#include "engine/Math/Vector.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus {
class Body;
}

namespace VantorTools::Menus::Transitions {

struct TransitionMath {
    // Whether `now` has come to `end`, within the rounding of a clock summed frame by frame.
    static bool Reached(double now, double end) { return now + 1e-9 >= end; }
    enum class Phase { Waiting, Running, Ended };
    // Where a delayed channel stands at `now`; while it runs, `t` is its shaped progress.
    static Phase ChannelAt(double now, double channelStart, float duration, const Engine::AnimationCurve& curve,
                           float& t);

    // Progress of a channel `elapsed` seconds after it started, shaped by the curve when it has keys.
    static float Progress(double elapsed, float duration, const Engine::AnimationCurve& curve);
    static float LerpClamped(float a, float b, float t);
    template <typename V>
    static V LerpUnclamped(const V& a, const V& b, float t) {
        return a + t * (b - a);
    }
    // A position given in body sizes, in the units of the body's rectangle.
    static Engine::Vector2 InBodySizes(const Engine::Vector2& position, const Body& body);

    static void SetAlpha(Body& body, float alpha);
    static void SetAnchoredPosition(Body& body, const Engine::Vector2& position);
    static void SetLocalScale(Body& body, const Engine::Vector3& scale);
};

}  // namespace VantorTools::Menus::Transitions
