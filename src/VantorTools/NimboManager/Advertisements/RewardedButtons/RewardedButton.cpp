/*
 * Shows the current availability of rewarded videos when enabled, subscribes to later changes, and
 * plays a video on click. How either state looks is left to the two hooks that a subclass
 * supplies. The subscribed flag ties the handlers added on enable to their removal on disable.
 */
#include "VantorTools/NimboManager/Advertisements/RewardedButtons/RewardedButton.h"

#include "VantorTools/NimboManager/Advertisement.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager::Advertisements::RewardedButtons {

void RewardedButton::OnEnable() {
    Advertisement* ads = Advertisement::Instance();
    if (!ads) {
        OnRewardedVideoNotAvailable();
        return;
    }
    if (ads->IsRewardedVideoAvailable()) {
        OnRewardedVideoAvailable();
    } else {
        OnRewardedVideoNotAvailable();
    }
    ads->ProposeRewardedVideo(rewardedPlacement);
    ads->OnRewardedVideoAvailable.Add(this, &RewardedButton::OnRewardedVideoAvailable);
    ads->OnRewardedVideoNotAvailable.Add(this, &RewardedButton::OnRewardedVideoNotAvailable);
    // Set only once both handlers are added, so after an enable that found no facade, OnDisable
    // returns at once.
    subscribed = true;
}

void RewardedButton::OnDisable() {
    if (!subscribed) return;
    subscribed = false;
    // Not Instance(): a disable during shutdown must not create a facade.
    Advertisement* ads = Engine::Runtime::CurrentOrNull() ? Engine::FindObjectOfType<Advertisement>(true) : nullptr;
    if (!ads) return;
    ads->OnRewardedVideoAvailable.Remove(this, &RewardedButton::OnRewardedVideoAvailable);
    ads->OnRewardedVideoNotAvailable.Remove(this, &RewardedButton::OnRewardedVideoNotAvailable);
}

void RewardedButton::OnClick() {
    OnClickBeforeRewarded.Invoke();
    Advertisement* ads = Advertisement::Instance();
    // The "before" listeners have already run by now, so they hear of a click even when no video
    // can play; OnClickAfterRewarded stays silent in that case.
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The result may arrive after the button is gone, so the callback goes through a Ref and drops
    // the result then.
    Engine::Ref<RewardedButton> self(this);
    ads->ShowRewardedVideo(rewardedPlacement, [self](bool rewarded) {
        if (RewardedButton* button = self.Get()) button->OnClickAfterRewarded.Invoke(rewarded);
    });
}

}  // namespace VantorTools::NimboManager::Advertisements::RewardedButtons

ENGINE_REGISTER(VantorTools::NimboManager::Advertisements::RewardedButtons::RewardedButton) {
    using B = VantorTools::NimboManager::Advertisements::RewardedButtons::RewardedButton;
    type.Field("rewardedPlacement", &B::rewardedPlacement);
    type.Field("OnClickBeforeRewarded", &B::OnClickBeforeRewarded);
    type.Field("OnClickAfterRewarded", &B::OnClickAfterRewarded);
    type.Method("OnClick", &B::OnClick);
}
