/*
 * Moves the object between two local positions; the flag picks the direction for both methods.
 */
#include "TweenAnimations/DOLocalMove.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOLocalMove::CreateTween(bool forward) {
    return Engine::Tweens::LocalMove(GetTransform(), forward ? endPosition : startPosition, duration);
}

// Uses the opposite end from CreateTween: forward places the object at startPosition, and the
// tween then heads for endPosition.
void DOLocalMove::SetToStartValue(bool forward) {
    GetTransform().SetLocalPosition(forward ? startPosition : endPosition);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOLocalMove) {
    using T = TweenAnimations::DOLocalMove;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startPosition", &T::startPosition);
    type.Field("endPosition", &T::endPosition);
}
