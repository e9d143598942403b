#pragma once
// Animates the local scale of its object.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Vector.h"

namespace TweenAnimations {

class DOScale : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    Engine::Vector3 startScale{};
    Engine::Vector3 endScale{};

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
