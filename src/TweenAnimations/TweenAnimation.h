#pragma once
// Base of the designer's one-property animations: a start and an end value set in the editor, played
// forward (start to end) or backward (end to start) with a duration, an ease or a custom curve, and loops.
// A subclass chooses the property; this class owns the tween and its settings.
#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/AnimationCurve.h"

namespace TweenAnimations {

class TweenAnimation : public Engine::Component {
public:
    // Kills the running tween where it is, puts the property at the start value of this direction at once,
    // then tweens it to the other end.
    Engine::Tween Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayBackwards() { Play(false); }

    // The tween of the property towards the end value (forward) or the start value (backward), bare:
    // no ease or loops applied.
    virtual Engine::Tween CreateTween(bool forward) = 0;
    // The start value (forward) or the end value (backward), set at once.
    virtual void SetToStartValue(bool forward) = 0;

    const Engine::Tween& Tweener() const { return tweener; }

    void Awake() override;

    bool playOnAwake = false;
    float duration = 1.0f;
    // Unset (0) means `curve` eases instead.
    Engine::Ease ease = Engine::Ease::Linear;
    Engine::AnimationCurve curve;
    int loops = 1;
    Engine::LoopType loopType = Engine::LoopType::Restart;
    float preview = 0.0f;

protected:
    Engine::Tween tweener;

private:
    ENGINE_REFLECTABLE();

    void ApplyEase(Engine::Tween& tween) const;

    bool previewing = false;
    float startTime = 0.0f;
};

}  // namespace TweenAnimations
