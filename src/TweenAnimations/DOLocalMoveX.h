#pragma once
// Animates the local x of its object; the other axes stay free.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Vector.h"

namespace TweenAnimations {

class DOLocalMoveX : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    float startX{};
    float endX{};

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
