/*
 * Decides when ads may show, passes requests to the publisher SDK and reports back to game code.
 * For the banner, requests and SDK answers only set flags; Update compares them with the public
 * state, raises the events on a change and hands the banner height to the safe areas.
 * Interstitials and rewarded videos go to the SDK directly, with the loading overlay as a second
 * way to release the waiting caller. Both store their end time in lastAdsAt, from which unforced
 * and automatic interstitials are paced.
 */
#include "VantorTools/NimboManager/Advertisement.h"

#include <cmath>

#include "Vantor/Internal/VantorCustomConstants.h"
#include "Vantor/Internal/VantorInternal.h"
#include "Vantor/NimboSDK/Advertisement/AdvertisementManager.h"
#include "Vantor/NimboSDK/VantorSDK.h"
#include "VantorTools/Core/BuildHelpers/BuildSetting.h"
#include "VantorTools/Menus/Utils/SafeArea.h"
#include "VantorTools/NimboManager/Advertisements/LoadingAdsBackground.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Core/Log.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/Time.h"
#include "engine/Input/Screen.h"
#include "engine/Reflection/Registration.h"
#include "engine/Services/AnalyticsService.h"

namespace VantorTools::NimboManager {

namespace {

using Vantor::NimboSDK::VantorSDK;
using SdkAdvertisement = Vantor::NimboSDK::Advertisement::AdvertisementManager;

SdkAdvertisement* Sdk() { return VantorSDK::Advertisement(); }
float GameTime() { return static_cast<float>(Engine::Time::TimeSinceStart()); }

// A requester's callback that runs at most once, whichever of the ad's end and the overlay's close comes first.
template <typename... Args>
class OnceCallback {
public:
    // Copies share one slot through the shared pointer, so the SDK's lambda and the overlay's
    // lambda use up the same callback.
    explicit OnceCallback(std::function<void(Args...)> callback)
        : m_callback(std::make_shared<std::function<void(Args...)>>(std::move(callback))) {}
    void operator()(Args... args) const {
        if (!*m_callback) return;
        // Taken out and emptied before the call: if the callback leads back here, the second entry
        // finds the slot empty. The explicit null is needed because a moved-from std::function has
        // an unspecified state.
        auto call = std::move(*m_callback);
        *m_callback = nullptr;
        call(args...);
    }

private:
    std::shared_ptr<std::function<void(Args...)>> m_callback;
};

// The static values outlive a runtime, so they go back to their defaults at its start; this has to
// come before Awake, or it would undo the values copied there.
[[maybe_unused]] const bool g_pacingResetsWithEachRuntime = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::RuntimeStart, 0, [] { Advertisement::ResetClassWideValues(); });

}  // namespace

void Advertisement::ResetClassWideValues() {
    showAdsEvery = DefaultAdsEvery;
    autoAdsEnable = true;
    autoAdsEvery = DefaultAdsEvery;
    autoAdsForceNoSleep = true;
}

void Advertisement::Awake() {
    Singleton::Awake();
    showAdsEvery = _showAdsEvery;
    autoAdsEnable = _autoAdsEnable;
    autoAdsEvery = _autoAdsEvery;
    autoAdsForceNoSleep = _autoAdsForceNoSleep;
    ApplyBuildType();
}

// Overrides both debug flags by build type, whatever the editor fields say: Development logs and
// shows ads, UA does neither, and the two launch types show ads without logs. With no build
// setting the editor values stay.
void Advertisement::ApplyBuildType() {
    using BuildSetting = Core::BuildHelpers::BuildSetting;
    const BuildSetting* build = BuildSetting::Instance();
    if (!build) return;
    switch (build->BuildType()) {
        case BuildSetting::BuildTypes::Development:
            debugEnableLog = true;
            debugNoAds = false;
            break;
        case BuildSetting::BuildTypes::UA:
            debugNoAds = true;
            debugEnableLog = false;
            break;
        case BuildSetting::BuildTypes::SoftLaunch:
        case BuildSetting::BuildTypes::Launch:
            debugNoAds = false;
            debugEnableLog = false;
            break;
    }
}

void Advertisement::OnDestroy() {
    Singleton::OnDestroy();
    if (!subscribedToTouches) return;
    if (auto* manager = TouchInput::TouchInputHandler::ExistingTouchManager()) {
        manager->OnTouchDown.Remove(this, &Advertisement::OnTouchDown);
    }
}

// Meant to run once: a second call with showBannerAtStart set would start another retry loop
// beside the first.
void Advertisement::Initialize() {
    if (displayBackgroundForAds) {
        loadingAdsBackground = Owner().GetComponentInChildren<Advertisements::LoadingAdsBackground>(true);
    }
    TouchInput::TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Add(this, &Advertisement::OnTouchDown);
    subscribedToTouches = true;
    // Counts start-up as an ad, so the first unforced interstitial waits out the pacing too; a
    // value of 0 would let it through at once.
    lastAdsAt = AdsTime();
    if (showBannerAtStart) ShowBannerRetryAuto(showBannerAtStartDelay);
}

std::int64_t Advertisement::AdsTime() {
    return static_cast<std::int64_t>(std::floor(Vantor::Internal::VantorInternal::Now()));
}

void Advertisement::ShowBannerRetryAuto(float delay) { StartRoutine(BannerRetryLoop(delay)); }

// Asks once after the delay, then at least once more, since the limit is tested after each retry.
// With showBannerRetryMax at 2 the counter reads 1, 2, 3 and the loop ends after three retries;
// the default of infinity sets no end. While the banner is up, these unforced requests return
// early.
Engine::Routine Advertisement::BannerRetryLoop(float delay) {
    co_await Engine::WaitForSeconds{delay};
    ShowBanner(false);
    float retry = 0.0f;
    do {
        co_await Engine::WaitForSeconds{showBannerRetryEvery};
        ShowBanner(false);
        retry += 1.0f;
    } while (retry <= showBannerRetryMax);
}

bool Advertisement::SdkHasNoAds() {
    const SdkAdvertisement* sdk = Sdk();
    return sdk && sdk->HasNoAds();
}

void Advertisement::ShowBanner(bool force) {
    if (debugNoAds || SdkHasNoAds() || (isBannerDisplayed && !force)) return;
    AdsManagerDebug("[Banner] Show");
    if (!force) SendDesignEvent("AdsEstimation:Banner:Show");
    if (SdkAdvertisement* sdk = Sdk()) {
        // One answer is enough for any number of retries while the SDK has not shown the banner yet.
        if (bannerRequestPending) {
            sdk->ShowBanner(nullptr);
        } else {
            // Set before the call, so an SDK that answers straight away clears it last; the other
            // order would leave it stuck at true.
            bannerRequestPending = true;
            // The answer can come after this component is gone; the reference then yields null and
            // the answer is dropped.
            Engine::Ref<Advertisement> self(this);
            sdk->ShowBanner([self] {
                if (Advertisement* ads = self.Get()) {
                    ads->bannerRequestPending = false;
                    ads->bannerShownBySdk = true;
                }
            });
        }
    }
    // Records only the wish; Update treats the banner as up when bannerShownBySdk is true as well.
    bIsBannerDisplayed = true;
}

void Advertisement::HideBanner() {
    if (debugNoAds || SdkHasNoAds() || !isBannerDisplayed) return;
    AdsManagerDebug("[Banner] Hide");
    SendDesignEvent("AdsEstimation:Banner:Hide");
    if (SdkAdvertisement* sdk = Sdk()) sdk->HideBanner();
    // The public flag stays true until Update notices the change, raises the event and gives the
    // height back.
    bIsBannerDisplayed = false;
    bannerShownBySdk = false;
}

void Advertisement::Update() {
    const bool bannerUp = bIsBannerDisplayed && bannerShownBySdk;
    if (bannerUp != isBannerDisplayed) {
        isBannerDisplayed = bannerUp;
        if (bannerUp) {
            AdsManagerDebug("[Banner] Shown");
            OnBannerDisplayed.Invoke();
            Menus::Utils::SafeArea::AdsHeightChanged(
                static_cast<float>(Vantor::Internal::VantorInternal::ConfigurationConstants().BannerHeight));
        } else {
            AdsManagerDebug("[Banner] Hidden");
            OnBannerNotDisplayed.Invoke();
            Menus::Utils::SafeArea::AdsHeightChanged(0.0f);
        }
    }

    SdkAdvertisement* sdk = Sdk();
    bIsInterstitialAvailable = sdk && sdk->IsInterstitialAvailable();
    if (bIsInterstitialAvailable != isInterstitialAvailable) {
        isInterstitialAvailable = bIsInterstitialAvailable;
        AdsManagerDebug(isInterstitialAvailable ? "[Interstitial] Available" : "[Interstitial] Not Available");
        (isInterstitialAvailable ? OnInterstitialAvailable : OnInterstitialNotAvailable).Invoke();
    }

    bIsRewardedVideoAvailable = sdk && sdk->IsRewardedVideoAvailable();
    if (bIsRewardedVideoAvailable != isRewardedVideoAvailable) {
        isRewardedVideoAvailable = bIsRewardedVideoAvailable;
        AdsManagerDebug(isRewardedVideoAvailable ? "[Rewarded] Available" : "[Rewarded] Not Available");
        (isRewardedVideoAvailable ? OnRewardedVideoAvailable : OnRewardedVideoNotAvailable).Invoke();
    }

    // Needs both the class-wide switch and SetAutoAds, a span without touches and the ad pacing.
    // Both comparisons are strict: with lastAdsAt 1000 and showAdsEvery 30, second 1030 is too
    // early and 1031 passes. The two times come from different clocks and must not be mixed.
    if (autoAdsEnable && autoAds && !autoAdsDisplayed && isInterstitialAvailable &&
        GameTime() > autoAdsLastInteraction + static_cast<float>(autoAdsEvery) &&
        lastAdsAt + showAdsEvery < AdsTime()) {
        // Set before the call because the callback may run inside it, for example with debugNoAds,
        // and has to be the last to write the flag.
        autoAdsDisplayed = true;
        Engine::Ref<Advertisement> self(this);
        ShowInterstitial(true, autoAdsPlacement, [self] {
            if (Advertisement* ads = self.Get()) {
                ads->autoAdsDisplayed = false;
                ads->autoAdsLastInteraction = GameTime();
            }
        });
    }
}

void Advertisement::ShowInterstitial(std::function<void()> callback) {
    ShowInterstitial(false, kUndefinedPlacement, std::move(callback));
}

void Advertisement::ShowInterstitial(const std::string& placement, std::function<void()> callback) {
    ShowInterstitial(false, placement, std::move(callback));
}

void Advertisement::ShowInterstitial(bool force, const std::string& placement, std::function<void()> callback) {
    const bool paced = !force && !(lastAdsAt + showAdsEvery < AdsTime());
    SdkAdvertisement* sdk = Sdk();
    // A refused request answers at once, so a caller that waits for the callback is not held up.
    if (debugNoAds || SdkHasNoAds() || !isInterstitialAvailable || paced || !sdk) {
        if (callback) callback();
        return;
    }
    const OnceCallback<> requester(std::move(callback));
    AdsManagerDebug("[Interstitial] Show -> PLACEMENT " + placement);
    SendDesignEvent("AdsEstimation:Interstitial:Show");
    SendDesignEvent("AdsEstimation:Interstitial:Placement:" + placement + ":Show");
    Engine::Ref<Advertisement> self(this);
    sdk->ShowInterstitial([self, placement, requester](bool) {
        Advertisement* ads = self.Get();
        // The caller is still released when the facade is gone; only pacing, events and overlay
        // are left out.
        if (!ads) return requester();
        ads->AdsManagerDebug("[Interstitial] Completed -> PLACEMENT " + placement);
        // Pacing counts from the end of the ad, not from its start.
        ads->lastAdsAt = AdsTime();
        ads->OnInterstitialHide.Invoke();
        requester();
        if (auto* overlay = ads->loadingAdsBackground.Get()) overlay->Deactivate();
        ads->SendDesignEvent("AdsEstimation:Interstitial:Completed");
        ads->SendDesignEvent("AdsEstimation:Interstitial:Placement:" + placement + ":Completed");
    });
    // Closing the overlay also releases the caller; if the SDK reports its end later, the shared
    // slot is empty but pacing and events still run.
    if (auto* overlay = loadingAdsBackground.Get()) overlay->Activate([requester] { requester(); });
    OnInterstitialShow.Invoke();
}

void Advertisement::ProposeRewardedVideo(const std::string& placement) {
    AdsManagerDebug("[Rewarded] Propose -> PLACEMENT " + placement);
    SendDesignEvent("AdsEstimation:Rewarded:Propose");
    SendDesignEvent("AdsEstimation:Rewarded:Placement:" + placement + ":Propose");
}

void Advertisement::ShowRewardedVideo(std::function<void(bool)> callback) {
    ShowRewardedVideo(kUndefinedPlacement, std::move(callback));
}

void Advertisement::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) {
    // Grants the reward without a video, and does so before the availability check, so it works
    // without an SDK too.
    if (debugNoAds) {
        if (callback) callback(true);
        return;
    }
    SdkAdvertisement* sdk = Sdk();
    if (!isRewardedVideoAvailable || !sdk) {
        if (callback) callback(false);
        return;
    }
    const OnceCallback<bool> requester(std::move(callback));
    AdsManagerDebug("[Rewarded] Show -> PLACEMENT " + placement);
    SendDesignEvent("AdsEstimation:Rewarded:Show");
    SendDesignEvent("AdsEstimation:Rewarded:Placement:" + placement + ":Show");
    Engine::Ref<Advertisement> self(this);
    sdk->ShowRewardedVideo([self, placement, requester](bool rewarded) {
        Advertisement* ads = self.Get();
        if (!ads) return requester(rewarded);
        const char* outcome = rewarded ? "Completed" : "Cancelled";
        ads->AdsManagerDebug(std::string("[Rewarded] ") + outcome + " -> PLACEMENT " + placement);
        // Rewarded videos ignore the pacing themselves but push back the next unforced
        // interstitial.
        ads->lastAdsAt = AdsTime();
        ads->OnRewardedHide.Invoke();
        requester(rewarded);
        if (auto* overlay = ads->loadingAdsBackground.Get()) overlay->Deactivate();
        ads->SendDesignEvent(std::string("AdsEstimation:Rewarded:") + outcome);
        ads->SendDesignEvent("AdsEstimation:Rewarded:Placement:" + placement + ":" + outcome);
    });
    // Whichever comes first settles the answer: after a close with false, a later result from the
    // SDK no longer reaches the caller.
    if (auto* overlay = loadingAdsBackground.Get()) overlay->Activate([requester] { requester(false); });
    OnRewardedShow.Invoke();
}

void Advertisement::SetAutoAds(bool value, const std::string& placement) {
    autoAds = value;
    autoAdsPlacement = placement;
    if (!value) {
        Engine::Screen::SetSleepTimeout(Engine::Screen::SystemSetting);
        return;
    }
    // Switching on counts as a touch, so the idle wait starts from now.
    autoAdsLastInteraction = GameTime();
    if (autoAdsForceNoSleep) Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
}

void Advertisement::OnTouchDown(const TouchInput::FingerTouch&) { autoAdsLastInteraction = GameTime(); }

void Advertisement::OnApplicationFocus(bool focus) {
    // Time spent away from the app does not count as idle: a return restarts the wait.
    if (focus) autoAdsLastInteraction = GameTime();
}

void Advertisement::AdsManagerDebug(const std::string& message) const {
    if (debugEnableLog) Engine::Log::Debug(kLogPrefix + message);
}

void Advertisement::SendDesignEvent(const std::string& id) const {
    if (sendEvent) Engine::AnalyticsService::Current().DesignEvent(id);
}

Engine::RoutineHandle Advertisement::DelayedCall(float delay, std::function<void()> callback) {
    return StartRoutine(Delayed(delay, std::move(callback)));
}

Engine::Routine Advertisement::Delayed(float delay, std::function<void()> callback) {
    co_await Engine::WaitForSeconds{delay};
    if (callback) callback();
}

}  // namespace VantorTools::NimboManager

ENGINE_REGISTER(VantorTools::NimboManager::Advertisement) {
    using A = VantorTools::NimboManager::Advertisement;
    type.Field("showBannerAtStart", &A::showBannerAtStart);
    type.Field("showBannerAtStartDelay", &A::showBannerAtStartDelay);
    type.Field("showBannerRetryEvery", &A::showBannerRetryEvery);
    type.Field("showBannerRetryMax", &A::showBannerRetryMax);
    type.Field("sendEvent", &A::sendEvent);
    type.Field("displayBackgroundForAds", &A::displayBackgroundForAds);
    // The underscored fields are the editable ones; the static values that Awake fills from them
    // are not registered.
    type.Field("_showAdsEvery", &A::_showAdsEvery);
    type.Field("_autoAdsEnable", &A::_autoAdsEnable);
    type.Field("_autoAdsEvery", &A::_autoAdsEvery);
    type.Field("_autoAdsForceNoSleep", &A::_autoAdsForceNoSleep);
    type.Field("debugEnableLog", &A::debugEnableLog);
    type.Field("debugNoAds", &A::debugNoAds);
    type.Method("Initialize", &A::Initialize);
}
