/*
 * Turns the object between two world Euler rotations, with rotateMode passed on to the tween.
 */
#include "TweenAnimations/DORotate.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DORotate::CreateTween(bool forward) {
    return Engine::Tweens::Rotate(GetTransform(), forward ? endRotation : startRotation, duration, rotateMode);
}

// Converts the chosen angles to a quaternion for the transform; the end chosen is the one
// CreateTween does not head for.
void DORotate::SetToStartValue(bool forward) {
    GetTransform().SetRotation(Engine::Quaternions::Euler(forward ? startRotation : endRotation));
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DORotate) {
    using T = TweenAnimations::DORotate;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startRotation", &T::startRotation);
    type.Field("endRotation", &T::endRotation);
    type.Field("rotateMode", &T::rotateMode);
}
