/*
 * Turns the object between two local rotations held as quaternions, so neither the tween nor the
 * start value needs an Euler conversion or a rotate mode.
 */
#include "TweenAnimations/DOLocalRotateQuaternion.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOLocalRotateQuaternion::CreateTween(bool forward) {
    return Engine::Tweens::LocalRotate(GetTransform(), forward ? endRotation : startRotation, duration);
}

// Backward starts from endRotation, the end that CreateTween(false) moves away from.
void DOLocalRotateQuaternion::SetToStartValue(bool forward) {
    GetTransform().SetLocalRotation(forward ? startRotation : endRotation);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOLocalRotateQuaternion) {
    using T = TweenAnimations::DOLocalRotateQuaternion;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startRotation", &T::startRotation);
    type.Field("endRotation", &T::endRotation);
}
