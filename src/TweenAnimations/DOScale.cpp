/*
 * Scales the object between two local scales, in either direction.
 */
#include "TweenAnimations/DOScale.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOScale::CreateTween(bool forward) {
    return Engine::Tweens::Scale(GetTransform(), forward ? endScale : startScale, duration);
}

// Takes the reverse choice to CreateTween: with forward false the object is put at endScale and
// the tween shrinks or grows it to startScale.
void DOScale::SetToStartValue(bool forward) { GetTransform().SetLocalScale(forward ? startScale : endScale); }

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOScale) {
    using T = TweenAnimations::DOScale;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startScale", &T::startScale);
    type.Field("endScale", &T::endScale);
}
