#pragma once
// One step of a DOSequence: an animation appended or inserted at a time, a pause, or a callback.
#include <cstdint>

#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Tween/Tween.h"

namespace TweenAnimations {

enum class AddMethod : std::int32_t {
    Append = 0,
    Insert = 1,
    AppendInterval = 2,
    AppendCallback = 3,
};

struct SequencePart {
    AddMethod addMethod = AddMethod::Append;
    float insertAtPosition = 0.0f;
    Engine::Ref<TweenAnimation> animation;
    float intervalDuration = 0.0f;
    Engine::ListenerList<> callback;

    bool MustHaveAnimation() const { return addMethod == AddMethod::Append || addMethod == AddMethod::Insert; }
    // The part's animation played forward (its property at its start value at once); empty without one.
    Engine::Tween Tweener() const;
};

}  // namespace TweenAnimations
