#pragma once
// Animates the world rotation of its object between two quaternions, the short way.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Math/Quaternion.h"

namespace TweenAnimations {

class DORotateQuaternion : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    Engine::Quaternion startRotation = Engine::Quaternions::Identity;
    Engine::Quaternion endRotation = Engine::Quaternions::Identity;

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
