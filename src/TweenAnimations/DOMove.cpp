/*
 * Moves the object between two positions in world space, whatever its parent's placement.
 */
#include "TweenAnimations/DOMove.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOMove::CreateTween(bool forward) {
    return Engine::Tweens::Move(GetTransform(), forward ? endPosition : startPosition, duration);
}

// Backward play starts at endPosition, since CreateTween(false) heads for startPosition; the two
// choices must stay opposite.
void DOMove::SetToStartValue(bool forward) {
    GetTransform().SetPosition(forward ? startPosition : endPosition);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOMove) {
    using T = TweenAnimations::DOMove;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startPosition", &T::startPosition);
    type.Field("endPosition", &T::endPosition);
}
