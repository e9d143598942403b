#pragma once
// Fades the body's group from one alpha to another over real time.
#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

class Fade : public Transition {
    ENGINE_REFLECTABLE();

public:
    void Play(Menu& menu, Action callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    float Duration() const { return _duration; }
    void SetDuration(float value) { _duration = value; }
    void SetAlphas(float from, float to) {
        _fromAlpha = from;
        _toAlpha = to;
    }
    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }

private:
    float _duration = 0.25f;
    float _fromAlpha = 0.0f;
    float _toAlpha = 1.0f;
    Engine::AnimationCurve _curve;
};

}  // namespace VantorTools::Menus::Transitions
