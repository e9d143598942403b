/*
 * Turns the object between two world rotations held as quaternions, which go to the tween and the
 * transform unconverted.
 */
#include "TweenAnimations/DORotateQuaternion.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DORotateQuaternion::CreateTween(bool forward) {
    return Engine::Tweens::Rotate(GetTransform(), forward ? endRotation : startRotation, duration);
}

// Forward sets startRotation and backward endRotation, so a tween made with the same flag has the
// full turn ahead.
void DORotateQuaternion::SetToStartValue(bool forward) {
    GetTransform().SetRotation(forward ? startRotation : endRotation);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DORotateQuaternion) {
    using T = TweenAnimations::DORotateQuaternion;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startRotation", &T::startRotation);
    type.Field("endRotation", &T::endRotation);
}
