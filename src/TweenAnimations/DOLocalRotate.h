#pragma once
// Animates the local rotation of its object between Euler angles (degrees), with a rotate mode.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Tween/RotateMode.h"

namespace TweenAnimations {

class DOLocalRotate : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    Engine::Vector3 startRotation{};
    Engine::Vector3 endRotation{};
    Engine::RotateMode rotateMode = Engine::RotateMode::Fast;

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
