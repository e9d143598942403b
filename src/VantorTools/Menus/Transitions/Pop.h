#pragma once
// Fades and scales the body at once, each channel with its own delay, duration and curve, over real time.
#include <algorithm>

#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

class Pop : public Transition {
    ENGINE_REFLECTABLE();

public:
    struct PopProperties {
        float FromAlpha = 0.0f;
        float ToAlpha = 1.0f;
        float FadeDelay = 0.0f;
        float FadeDuration = 0.25f;
        Engine::AnimationCurve FadeCurve;
        float ScaleDelay = 0.0f;
        float ScaleDuration = 0.25f;
        Engine::AnimationCurve ScaleCurve;
        Engine::Vector3 FromScale{0.0f, 0.0f, 0.0f};
        Engine::Vector3 ToScale{1.0f, 1.0f, 1.0f};

        float TotalDuration() const { return std::max(FadeDelay + FadeDuration, ScaleDelay + ScaleDuration); }
    };

    void Play(Menu& menu, Action callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    PopProperties& Properties() { return _popProperties; }
    const PopProperties& Properties() const { return _popProperties; }

private:
    PopProperties _popProperties;
};

}  // namespace VantorTools::Menus::Transitions
