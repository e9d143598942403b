/*
 * Provides the visibility and measuring that concrete skins build on. The skin is hidden at
 * initialisation and again at deactivation; in between, a touch fades it in and out only for stick
 * types shown while touched. Every alpha change goes through Fade or SetAlpha, which first kill
 * the running sequence so that two changes never compete for the canvas group.
 */
#include "VantorTools/VirtualJoysticks/Skins/SkinDisplay.h"

#include <cmath>

#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::VirtualJoysticks::Skins {

void SkinDisplay::OnInitialize() { SetAlpha(0.0f); }

void SkinDisplay::OnDown() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (joystick && ShownOnlyWhileTouched(*joystick)) Fade(1.0f);
}

void SkinDisplay::OnUp() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (joystick && ShownOnlyWhileTouched(*joystick)) Fade(0.0f);
}

void SkinDisplay::OnDeactivate() { SetAlpha(0.0f); }

Engine::RectTransform* SkinDisplay::InitialPosition() { return rootRectTransfrom.Get(); }

// Stops a fade still in progress from outliving the skin that started it.
void SkinDisplay::OnDestroy() { displaySequence.Kill(); }

void SkinDisplay::Fade(float alpha) {
    displaySequence.Kill();
    Engine::CanvasGroup* target = mainCanvasGroup.Get();
    if (!target) return;
    Engine::Tween fade = Engine::Tweens::To(mainCanvasGroup, &Engine::CanvasGroup::Alpha,
                                            &Engine::CanvasGroup::SetAlpha, alpha, displayAnimationDuration);
    displaySequence = Engine::Tweens::NewSequence();
    displaySequence.Append(fade).SetTarget(*target);
}

void SkinDisplay::SetAlpha(float alpha) {
    displaySequence.Kill();
    if (Engine::CanvasGroup* target = mainCanvasGroup.Get()) target->SetAlpha(alpha);
}

// Converts the centimetre radius to a pixel diameter, then divides by the base's world scale to
// get canvas units. Radius 1 at 63 px/cm gives 126 at scale 1, and 63 at scale 2.
SkinDisplay::Sizes SkinDisplay::Measure(const VirtualJoystick& joystick) const {
    const Engine::RectTransform* base = centerRectTransfrom.Get();
    float scale = base ? base->LossyScale().x : 1.0f;
    // Written as a negated comparison so that NaN is caught along with zero; either would spoil
    // the division.
    if (!(std::abs(scale) > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    Sizes sizes;
    // nearbyint rounds halves to even in the default rounding mode.
    sizes.travel = std::nearbyint(2.0f * joystick.MovementRadius() * VirtualJoystick::PxPerCm() / scale);
    // Taken from the rounded travel, then rounded itself: 125 at factor 0.5 gives 62.5, which
    // becomes 62.
    sizes.knob = std::nearbyint(stickFactorRadius * sizes.travel);
    return sizes;
}

bool SkinDisplay::ShownOnlyWhileTouched(const VirtualJoystick& joystick) {
    return joystick.JoystickType() == VirtualJoystick::JoystickTypes::Default ||
           joystick.JoystickType() == VirtualJoystick::JoystickTypes::Follow;
}

void SkinDisplay::SetSquareSize(const Engine::Ref<Engine::RectTransform>& rect, float size) {
    if (Engine::RectTransform* target = rect.Get()) target->SetSizeDelta({size, size});
}

}  // namespace VantorTools::VirtualJoysticks::Skins
