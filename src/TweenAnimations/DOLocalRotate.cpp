/*
 * Turns the object between two local Euler rotations, with rotateMode passed on to the tween.
 */
#include "TweenAnimations/DOLocalRotate.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOLocalRotate::CreateTween(bool forward) {
    return Engine::Tweens::LocalRotate(GetTransform(), forward ? endRotation : startRotation, duration, rotateMode);
}

// The tween takes the angles themselves, but the transform stores a quaternion, so they are
// converted here. Forward gives startRotation, backward endRotation.
void DOLocalRotate::SetToStartValue(bool forward) {
    GetTransform().SetLocalRotation(Engine::Quaternions::Euler(forward ? startRotation : endRotation));
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOLocalRotate) {
    using T = TweenAnimations::DOLocalRotate;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startRotation", &T::startRotation);
    type.Field("endRotation", &T::endRotation);
    type.Field("rotateMode", &T::rotateMode);
}
