/*
 * Runs a tap gauge whose state is the point count and the kill flag. tap() changes these and
 * punches the gauge and the prompt, while Update() reads them each frame and moves the slider, the
 * fill colour and the animators to match. StartFinish() does not depend on the count and sets two
 * animators going directly. References may be empty, and each is tested before use.
 */
#include "FinishSequence.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace {

const Engine::Vector3 kPunch{0.2f, 0.2f, 0.0f};
constexpr float kPunchDuration = 0.2f;
constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 1.0f;
constexpr float kColorDuration = 0.2f;
constexpr float kValueDuration = 0.1f;
// So 4 to 6 points take colorA, 7 and more take colorB, and the first three leave the fill's
// colour alone.
constexpr int kColorAFrom = 3;  // the fill turns on the points above these
constexpr int kColorBFrom = 6;

}  // namespace

void FinishSequence::tap() {
    // With maxPoints 10, taps 1 to 11 score, since the count may reach 11; the twelfth sets kill
    // and hides the gauge.
    if (curPoints > maxPoints) {
        kill = true;
        if (Engine::SceneObject* prompt = text.Get()) prompt->SetActive(false);
        if (Engine::Slider* gauge = slider.Get()) gauge->Owner().SetActive(false);
        return;
    }
    ++curPoints;
    if (Engine::Slider* gauge = slider.Get()) {
        Engine::Tweens::PunchScale(gauge->GetTransform(), kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity);
    }
    if (Engine::SceneObject* prompt = text.Get()) {
        Engine::Tweens::PunchScale(prompt->GetTransform(), kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity);
    }
    if (Engine::ParticleSystem* feedback = tapFeedback.Get()) feedback->Play();
}

void FinishSequence::Update() {
    // Repeated on every frame while kill is set, so an animator assigned later receives it too.
    if (kill) {
        for (const Engine::Ref<Engine::Animator>& animator : animators) {
            if (Engine::Animator* live = animator.Get()) live->SetBool(KillParam, true);
        }
    }
    // A new tween each frame: the newest one has the last word, so the values converge in a few frames.
    // Past the second step only the second colour is tweened: a first-colour tween started in the same
    // frame would keep pulling the fill halfway back.
    if (curPoints > kColorBFrom) {
        TweenFillTo(colorB);
    } else if (curPoints > kColorAFrom) {
        TweenFillTo(colorA);
    }
    Engine::Slider* gauge = slider.Get();
    // Once tap() has switched the gauge's object off, no further value tweens are started.
    if (gauge && gauge->Owner().ActiveInHierarchy()) {
        // The divisor is the highest count tap() reaches: with maxPoints 10, ten points give
        // 10/11, about 0.91, and only the eleventh gives 1.
        const float value = static_cast<float>(curPoints) / static_cast<float>(maxPoints + 1);
        Engine::Tweens::To(Engine::Ref<Engine::Slider>(gauge), &Engine::Slider::Value, &Engine::Slider::SetValue, value,
                           kValueDuration);
    }
}

void FinishSequence::TweenFillTo(const Engine::Color& color) const {
    Engine::Image* image = fill.Get();
    if (!image) return;
    Engine::Tweens::To(Engine::Ref<Engine::Image>(image), &Engine::Image::GetColor, &Engine::Image::SetColor, color,
                       kColorDuration);
}

Engine::Animator* FinishSequence::AnimatorAt(std::size_t index, const char* purpose) const {
    // An index past the end and an empty entry are treated alike: both are logged and give null,
    // which the caller must test for.
    Engine::Animator* animator = index < animators.size() ? animators[index].Get() : nullptr;
    if (!animator) {
        Engine::Log::Error("[FinishSequence] " + Owner().Name() + " has no animator " + std::to_string(index) +
                           " for the " + purpose);
    }
    return animator;
}

// The two lookups are independent: if animator 2 is missing, animator 0 still gets its trigger.
void FinishSequence::StartFinish() {
    if (Engine::Animator* animator = AnimatorAt(2, "finish flag")) animator->SetBool(FinishParam, true);
    if (Engine::Animator* animator = AnimatorAt(0, "finish trigger")) animator->SetTrigger(FinishTriggerParam);
}

ENGINE_REGISTER(FinishSequence) {
    type.Field("animators", &FinishSequence::animators);
    type.Field("kill", &FinishSequence::kill);
    type.Field("maxPoints", &FinishSequence::maxPoints);
    type.Field("curPoints", &FinishSequence::curPoints);
    type.Field("text", &FinishSequence::text);
    type.Field("slider", &FinishSequence::slider);
    type.Field("colorA", &FinishSequence::colorA);
    type.Field("colorB", &FinishSequence::colorB);
    type.Field("fill", &FinishSequence::fill);
    type.Field("tapFeedback", &FinishSequence::tapFeedback);
    type.Method("tap", &FinishSequence::tap);
    type.Method("StartFinish", &FinishSequence::StartFinish);
}
