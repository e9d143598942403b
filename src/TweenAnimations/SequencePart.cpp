/*
 * Supplies the tween for an animation part of a sequence and registers the part's fields and add
 * methods.
 */
#include "TweenAnimations/SequencePart.h"

#include "engine/Reflection/Registration.h"

namespace TweenAnimations {

// Starts the animation as well as returning its tween, so call it only when the sequence is being
// built.
Engine::Tween SequencePart::Tweener() const {
    TweenAnimation* target = animation.Get();
    return target ? target->Play(true) : Engine::Tween();
}

}  // namespace TweenAnimations

ENGINE_REGISTER_ENUM(TweenAnimations::AddMethod, {"Append", 0}, {"Insert", 1}, {"AppendInterval", 2},
                     {"AppendCallback", 3})

ENGINE_REGISTER(TweenAnimations::SequencePart) {
    using P = TweenAnimations::SequencePart;
    type.Field("addMethod", &P::addMethod);
    type.Field("insertAtPosition", &P::insertAtPosition);
    type.Field("animation", &P::animation);
    type.Field("intervalDuration", &P::intervalDuration);
    type.Field("callback", &P::callback);
}
