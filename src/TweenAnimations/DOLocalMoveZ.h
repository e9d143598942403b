#pragma once
// Animates the local z of its object; the other axes stay free.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Vector.h"

namespace TweenAnimations {

class DOLocalMoveZ : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    float startZ{};
    float endZ{};

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
