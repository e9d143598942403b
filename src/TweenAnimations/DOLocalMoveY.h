#pragma once
// Animates the local y of its object; the other axes stay free.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Vector.h"

namespace TweenAnimations {

class DOLocalMoveY : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    float startY{};
    float endY{};

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
