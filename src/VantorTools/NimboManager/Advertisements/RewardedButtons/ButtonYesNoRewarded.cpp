/*
 * Hides the "no" button each time the component is enabled, then brings it back with a delayed
 * call that in turn starts a fade. The two tween handles are the only state kept between enable
 * and disable, and disabling kills both. The click methods decide nothing: each just raises its
 * listener list, so playing the video and acting on the answer is up to the subscribers.
 */
#include "VantorTools/NimboManager/Advertisements/RewardedButtons/ButtonYesNoRewarded.h"

#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace VantorTools::NimboManager::Advertisements::RewardedButtons {

void ButtonYesNoRewarded::OnEnable() {
    Engine::CanvasGroup* group = noButtonCanvasGroup.Get();
    if (!group) return;
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    Engine::Ref<Engine::CanvasGroup> target(group);
    noButtonReveal.Kill();
    noButtonFade.Kill();
    Engine::Ref<ButtonYesNoRewarded> self(this);
    // The callback holds Refs and checks both of them, because the component or the canvas group
    // may be gone when the delay ends.
    noButtonReveal = Engine::Tweens::DelayedCall(
        noButtonDelay,
        [self, target] {
            ButtonYesNoRewarded* pair = self.Get();
            Engine::CanvasGroup* g = target.Get();
            if (!pair || !g) return;
            // The button takes clicks from the start of the fade, not its end. With the default
            // delay of 1 s it is clickable after about 1 s and fully opaque after about 1.25 s.
            g->SetInteractable(true);
            g->SetBlocksRaycasts(true);
            pair->noButtonFade = Engine::Tweens::To(target, &Engine::CanvasGroup::Alpha, &Engine::CanvasGroup::SetAlpha,
                                                    1.0f, kNoButtonFade)
                                     .SetUpdate(true)
                                     .SetTarget(*pair);
        },
        true);
}

void ButtonYesNoRewarded::OnDisable() {
    noButtonReveal.Kill();
    noButtonFade.Kill();
}

void ButtonYesNoRewarded::OnClickNo() { OnNo.Invoke(); }
void ButtonYesNoRewarded::OnClickYesBeforeRewarded() { OnYesBeforeRewarded.Invoke(); }
void ButtonYesNoRewarded::OnClickYesAfterRewarded(bool rewarded) { OnYesAfterRewarded.Invoke(rewarded); }

}  // namespace VantorTools::NimboManager::Advertisements::RewardedButtons

ENGINE_REGISTER(VantorTools::NimboManager::Advertisements::RewardedButtons::ButtonYesNoRewarded) {
    using B = VantorTools::NimboManager::Advertisements::RewardedButtons::ButtonYesNoRewarded;
    type.Field("noButtonCanvasGroup", &B::noButtonCanvasGroup);
    type.Field("noButtonDelay", &B::noButtonDelay);
    type.Field("OnNo", &B::OnNo);
    type.Field("OnYesBeforeRewarded", &B::OnYesBeforeRewarded);
    type.Field("OnYesAfterRewarded", &B::OnYesAfterRewarded);
    type.Method("OnClickNo", &B::OnClickNo);
    type.Method("OnClickYesBeforeRewarded", &B::OnClickYesBeforeRewarded);
    type.Method("OnClickYesAfterRewarded", &B::OnClickYesAfterRewarded, {"rewarded"});
}
