#pragma once
// Moves and fades the body at once, each channel with its own delay, duration and curve, over real time.
#include <algorithm>

#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

class MoveAndFade : public Transition {
    ENGINE_REFLECTABLE();

public:
    struct MoveFadeProperties {
        float FromAlpha = 0.0f;
        float ToAlpha = 1.0f;
        float FadeDelay = 0.0f;
        float FadeDuration = 0.25f;
        Engine::AnimationCurve FadeCurve;
        float MoveDelay = 0.0f;
        float MoveDuration = 0.25f;
        Engine::AnimationCurve MoveCurve;
        Engine::Vector2 FromPosition{0.0f, 0.0f};
        Engine::Vector2 ToPosition{0.0f, 0.0f};

        float TotalDuration() const { return std::max(FadeDelay + FadeDuration, MoveDelay + MoveDuration); }
    };

    void Play(Menu& menu, Action callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    MoveFadeProperties& Properties() { return _moveFadeProperties; }
    const MoveFadeProperties& Properties() const { return _moveFadeProperties; }

private:
    MoveFadeProperties _moveFadeProperties;
};

}  // namespace VantorTools::Menus::Transitions
