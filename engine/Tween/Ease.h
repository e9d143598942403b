#pragma once
// Easing: how a tween's progress (0 at its start, 1 at its end) maps to the share of the change applied.
// The numbers are the identifiers stored in scene and data files, so they never change.
#include <functional>

// Some releases of the easing header need the fixed-width integer types declared before it.
#include <cstdint>

#include <tweeny/easing.h>

namespace Engine {

enum class Ease {
    Unset = 0,  // the default ease of the tween's kind (OutQuad for tweens, Linear for sequences)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

// A custom ease: progress in [0, 1] to eased progress (may leave [0, 1] to overshoot).
using EaseFunction = std::function<float(float)>;

namespace Eases {

inline constexpr Ease Default = Ease::OutQuad;

// Eased progress at t (clamped to [0, 1]); exactly 0 at 0 and exactly 1 at 1 for every ease.
// Unknown identifiers ease linearly.
float EvaluateAny(Ease ease, float t);
// The same; inline for the default ease, which most tweens play every frame.
inline float Evaluate(Ease ease, float t) {
    if (ease == Ease::OutQuad && t > 0.0f && t < 1.0f) return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
    return EvaluateAny(ease, t);
}

}  // namespace Eases

}  // namespace Engine
