/*
 * Builds one engine sequence from the list of parts, in list order, and can also put the animated
 * properties at either end without playing. Playing an animation part goes through
 * SequencePart::Tweener, while callback parts come back through RaiseCallback when the sequence
 * reaches them.
 */
#include "TweenAnimations/DOSequence.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Sequence DOSequence::Play() {
    // Without this, a replay would leave two sequences driving the same properties.
    if (sequence.IsActive()) sequence.Kill(false);
    sequence = Engine::Tweens::NewSequence();
    const Engine::Ref<DOSequence> self(this);
    for (std::size_t i = 0; i < sequenceParts.size(); ++i) {
        const SequencePart& part = sequenceParts[i];
        if (part.MustHaveAnimation() && !part.animation) {
            Engine::Log::Warning("[DOSequence] " + Owner().Name() + ": part " + std::to_string(i) +
                                 " has no animation and is left out");
            continue;
        }
        switch (part.addMethod) {
            case AddMethod::Append: sequence.Append(part.Tweener()); break;
            case AddMethod::Insert: sequence.Insert(part.insertAtPosition, part.Tweener()); break;
            case AddMethod::AppendInterval: sequence.AppendInterval(part.intervalDuration); break;
            case AddMethod::AppendCallback:
                // Keeps the index, not a reference to the part, because the list may change before
                // the callback is due; RaiseCallback checks the index again.
                sequence.AppendCallback([self, i] {
                    if (self) self->RaiseCallback(i);
                });
                break;
        }
    }
    return sequence;
}

void DOSequence::RaiseCallback(std::size_t index) const {
    if (index < sequenceParts.size()) sequenceParts[index].callback.Invoke();
}

// If parts 0 and 2 both move one object, part 2 is set first and part 0 last, leaving the object
// where part 0 begins.
void DOSequence::SetToStartValue() {
    for (auto part = sequenceParts.rbegin(); part != sequenceParts.rend(); ++part) {
        if (TweenAnimation* animation = part->animation.Get()) animation->SetToStartValue(true);
    }
}

void DOSequence::SetToEndValue() {
    for (SequencePart& part : sequenceParts) {
        // False asks for the start of backward play, which is the animation's end value.
        if (TweenAnimation* animation = part.animation.Get()) animation->SetToStartValue(false);
    }
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOSequence) {
    using S = TweenAnimations::DOSequence;
    type.Field("sequenceParts", &S::sequenceParts);
    type.Field("preview", &S::preview).Attr("Range", {{"min", 0.0}, {"max", 1.0}});
    type.Field("previewing", &S::previewing).Attr("HideInInspector");
    type.Field("startTime", &S::startTime);
    type.Field("previousPreview", &S::previousPreview);
    type.Method("Play", &S::PlayForward);
    type.Method("SetToStartValue", &S::SetToStartValue);
    type.Method("SetToEndValue", &S::SetToEndValue);
}
