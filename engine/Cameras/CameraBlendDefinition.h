#pragma once
// How the brain (or a camera of cameras) goes from one camera to the next: a style and a time. Every style
// runs from weight 0 at the start to 1 at the end; Custom reads the weight off a curve over 0..1.
#include "engine/UI/AnimationCurve.h"

namespace Engine {

enum class BlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7
};

struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds
    AnimationCurve customCurve;

    // Seconds the blend takes: 0 for a cut, and for a time that is negative or not a number.
    float Duration() const;
    // The weight of the incoming camera at `t` (clamped to 0..1) of the blend.
    float Weight(float t) const;
    // A style the blend can play: a known one, and Custom only with a curve.
    bool IsPlayable() const;
};

// The curve of a style at t in 0..1; Cut (and anything unknown) is already at the end.
float BlendStyleWeight(BlendStyle style, float t);

}  // namespace Engine
