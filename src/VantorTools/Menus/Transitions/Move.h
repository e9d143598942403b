#pragma once
// Moves the body from one place to another, given in body sizes, over real time.
#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

class Move : public Transition {
    ENGINE_REFLECTABLE();

public:
    void Play(Menu& menu, Action callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    void SetDuration(float value) { _duration = value; }
    void SetPositions(Engine::Vector2 from, Engine::Vector2 to) {
        _from = from;
        _to = to;
    }
    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }

private:
    float _duration = 0.25f;
    Engine::AnimationCurve _curve;
    Engine::Vector2 _from{0.0f, 0.0f};
    Engine::Vector2 _to{0.0f, 0.0f};
};

}  // namespace VantorTools::Menus::Transitions
