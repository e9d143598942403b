/*
 * Plays a property animation in either direction: the subclass places the property and supplies
 * the bare tween, and this code adds the ease and the loops. Awake goes through the same Play path
 * as the reflected methods, and the latest tween stays in tweener so that the next Play can stop
 * it.
 */
#include "TweenAnimations/TweenAnimation.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace TweenAnimations {

Engine::Tween TweenAnimation::Play(bool forward) {
    if (tweener.IsActive()) tweener.Kill(false);
    // Must come after the kill, or the old tween could still write over the value set here.
    SetToStartValue(forward);
    tweener = CreateTween(forward);
    if (!tweener.IsActive()) return tweener;
    ApplyEase(tweener);
    tweener.SetLoops(loops, loopType);
    return tweener;
}

void TweenAnimation::ApplyEase(Engine::Tween& tween) const {
    if (ease != Engine::Ease::Unset) {
        tween.SetEase(ease);
        return;
    }
    if (!curve.HasKeys()) {
        // A curve without keys reads 0 all the way, which would freeze the property and then jump it.
        Engine::Log::Warning("[TweenAnimation] " + Owner().Name() +
                             " uses its curve but the curve is empty: easing linearly");
        tween.SetEase(Engine::Ease::Linear);
        return;
    }
    // The lambda captures a copy of the curve and not this, so the tween does not reach back into
    // the component while it eases.
    const Engine::AnimationCurve shape = curve;
    tween.SetEase([shape](float t) { return shape.Evaluate(t); });
}

void TweenAnimation::Awake() {
    if (playOnAwake) PlayForward();
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::TweenAnimation) {
    using T = TweenAnimations::TweenAnimation;
    type.Field("playOnAwake", &T::playOnAwake);
    type.Field("duration", &T::duration);
    type.Field("ease", &T::ease);
    type.Field("curve", &T::curve);
    type.Field("loops", &T::loops);
    type.Field("loopType", &T::loopType);
    type.Field("preview", &T::preview).Attr("Range", {{"min", 0.0}, {"max", 1.0}});
    type.Field("previewing", &T::previewing).Attr("HideInInspector");
    type.Field("startTime", &T::startTime);
    type.Method("PlayForward", &T::PlayForward);
    type.Method("PlayBackwards", &T::PlayBackwards);
}
