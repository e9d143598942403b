#pragma once
// Animates the local position of its object.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Vector.h"

namespace TweenAnimations {

class DOLocalMove : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    Engine::Vector3 startPosition{};
    Engine::Vector3 endPosition{};

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
