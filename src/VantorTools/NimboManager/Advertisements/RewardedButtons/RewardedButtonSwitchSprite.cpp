/*
 * Turns the availability hooks of the base button into a sprite, a clickable state and an optional
 * endless spin, and runs a separate countdown ring. The base class calls the hooks, first from its
 * OnEnable and then on each change. Spin and ring each have their own tween handle, and
 * showProgression remembers whether the ring was asked for since the last disable. The image and
 * button references are optional, as each is checked before use.
 */
#include "VantorTools/NimboManager/Advertisements/RewardedButtons/RewardedButtonSwitchSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace VantorTools::NimboManager::Advertisements::RewardedButtons {

void RewardedButtonSwitchSprite::OnEnable() {
    RewardedButton::OnEnable();
    // The flag is still false here unless ShowProgression ran since the last disable, so a ring
    // requested before enabling stays visible. An automatic countdown shows the ring again on the
    // next line.
    if (!showProgression) SetRingVisible(false);
    if (autoProgression) StartProgression(autoProgressionDuration);
}

void RewardedButtonSwitchSprite::OnDisable() {
    RewardedButton::OnDisable();
    showProgression = false;
    progressionTween.Kill();
}

void RewardedButtonSwitchSprite::OnDestroy() {
    // Disabling stops only the countdown, so a spin can still be running here.
    rotateTweener.Kill();
    progressionTween.Kill();
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
    if (Engine::Image* icon = image.Get()) icon->SetSprite(spriteVideoAvailable.Get());
    if (Engine::Button* b = button.Get()) b->SetInteractable(true);
    // The spin ends before the angle is reset, otherwise its next update could tilt the icon
    // again. Clearing the handle lets a later loss of availability start a new spin.
    rotateTweener.Kill();
    rotateTweener = {};
    if (Engine::Image* icon = image.Get()) icon->GetTransform().SetLocalEulerAngles({0, 0, 0});
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
    if (Engine::Image* icon = image.Get()) icon->SetSprite(spriteVideoNotAvailable.Get());
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    // A repeated "not available" keeps the running spin instead of starting a second one on the
    // same icon.
    if (!rotateVideoNotAvailable || rotateTweener.IsActive()) return;
    const float end = rotationDirection == RotationDirections::Right ? 360.0f : -360.0f;
    Engine::Ref<Engine::Image> icon = image;
    const int steps = rotateStep;
    // Linear easing spaces the steps evenly in time: with the defaults of 8 steps and 1 s per
    // turn, the icon jumps 45 degrees every 0.125 s.
    rotateTweener =
        Engine::Tweens::Value(0.0f, end, rotateSpeed,
                              [icon, steps](float value) {
                                  if (Engine::Image* target = icon.Get()) {
                                      target->GetTransform().SetLocalEulerAngles({0, 0, SteppedAngle(value, steps)});
                                  }
                              })
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental)
            .SetTarget(*this);
}

float RewardedButtonSwitchSprite::SteppedAngle(float value, int rotateStep) {
    // At least one step, so a rotateStep of 0 or less cannot divide by zero or flip the sign. With
    // 8 steps a step is 45 degrees: 100 gives floor(2.22) = 2, so 90, while -100 gives
    // floor(-2.22) = -3, so -135.
    const float step = 360.0f / static_cast<float>(std::max(1, rotateStep));
    // A hair of tolerance so that a value landing on a step by float arithmetic counts as reaching it.
    return std::floor(value / step + 1e-4f) * step;
}

void RewardedButtonSwitchSprite::SetRingVisible(bool visible) {
    if (Engine::Image* ring = imageProgression.Get()) ring->Owner().SetActive(visible);
}

void RewardedButtonSwitchSprite::ShowProgression() {
    showProgression = true;
    SetRingVisible(true);
}

void RewardedButtonSwitchSprite::StartProgression(float duration) {
    ShowProgression();
    Engine::Image* ring = imageProgression.Get();
    if (!ring) return;
    ring->SetFillAmount(1.0f);
    // A restart replaces the running countdown; otherwise two tweens would write the same fill
    // amount.
    progressionTween.Kill();
    Engine::Ref<Engine::Image> target(ring);
    // For a duration of 3 s the fill is about 0.67 after 1 s. Reaching 0 does not hide the ring;
    // it stays active but empty.
    progressionTween = Engine::Tweens::Value(1.0f, 0.0f, duration,
                                             [target](float value) {
                                                 if (Engine::Image* r = target.Get())
                                                     r->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
                                             })
                           .SetEase(Engine::Ease::Linear)
                           .SetTarget(*this);
}

}  // namespace VantorTools::NimboManager::Advertisements::RewardedButtons

ENGINE_REGISTER_ENUM(
    VantorTools::NimboManager::Advertisements::RewardedButtons::RewardedButtonSwitchSprite::RotationDirections,
    {"Right", 0}, {"Left", 1})

ENGINE_REGISTER(VantorTools::NimboManager::Advertisements::RewardedButtons::RewardedButtonSwitchSprite) {
    using B = VantorTools::NimboManager::Advertisements::RewardedButtons::RewardedButtonSwitchSprite;
    type.Base<VantorTools::NimboManager::Advertisements::RewardedButtons::RewardedButton>();
    type.Field("button", &B::button);
    type.Field("image", &B::image);
    type.Field("spriteVideoAvailable", &B::spriteVideoAvailable);
    type.Field("spriteVideoNotAvailable", &B::spriteVideoNotAvailable);
    type.Field("rotateVideoNotAvailable", &B::rotateVideoNotAvailable);
    type.Field("rotateSpeed", &B::rotateSpeed);
    type.Field("rotateStep", &B::rotateStep);
    type.Field("rotationDirection", &B::rotationDirection);
    type.Field("imageProgression", &B::imageProgression);
    type.Field("autoProgression", &B::autoProgression);
    type.Field("autoProgressionDuration", &B::autoProgressionDuration);
}
