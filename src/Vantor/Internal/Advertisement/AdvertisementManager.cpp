/*
 * Puts the pacing delay and the no-ads purchase between a requester and the ad network adapter.
 * Interstitials and rewarded videos go through Once, which joins the adapter's answer and a
 * timeout into a single call, while banners carry a simpler guard against repeats. The end of
 * either full ad is stamped in _lastInterstitialShowed, and ShowInterstitial measures its delay
 * from that stamp.
 */
#include "Vantor/Internal/Advertisement/AdvertisementManager.h"

#include <limits>

#include "Vantor/Internal/Analytics/AnalyticsManager.h"
#include "Vantor/Internal/IAPManager.h"
#include "Vantor/Internal/VantorCustomConstants.h"
#include "Vantor/Internal/VantorInternal.h"
#include "engine/Core/Log.h"
#include "engine/Tween/Tweens.h"

namespace Vantor::Internal::Advertisement {

namespace {

constexpr const char* kNotPresent = "Advertisement configuration not present";
// Spelled so in the lines the publisher's tools look for.
constexpr const char* kNoPresent = "Advertisement configuration no present";

bool HasNoAds() { return VantorInternal::PurchasingManager().HasNoAds(); }

}  // namespace

AdvertisementManager::AdvertisementManager(std::unique_ptr<AdvertisementBase> adapter)
    : _advertisement(std::move(adapter)), _lastInterstitialShowed(std::numeric_limits<double>::lowest()) {}

// The callback sits in a slot shared by the timeout and the returned function, and a filled slot
// means that no answer has come yet. Whichever runs first empties the slot, and the other then
// finds it empty and returns.
AdvertisementBase::ShownCallback AdvertisementManager::Once(ShownCallback callback, const char* what) {
    auto pending = std::make_shared<ShownCallback>(std::move(callback));
    Engine::Tween timeout = Engine::Tweens::DelayedCall(
        kAdapterTimeout,
        [pending, what] {
            if (!*pending) return;
            Engine::Log::Warning(std::string("[Vantor] the ad network did not end the ") + what + " within " +
                                 std::to_string(static_cast<int>(kAdapterTimeout)) + " s; ended as not shown");
            // The slot is emptied before the call, so an answer arriving from inside the callback
            // finds nothing to run. The explicit nullptr is needed because a moved-from
            // std::function is not guaranteed to be empty.
            ShownCallback call = std::move(*pending);
            *pending = nullptr;
            call(false);
        },
        true);
    return [pending, timeout](bool result) mutable {
        if (!*pending) return;  // a second answer, or one after the timeout
        timeout.Kill();
        ShownCallback call = std::move(*pending);
        *pending = nullptr;
        call(result);
    };
}

void AdvertisementManager::Initialize() {
    if (!_advertisement) {
        Engine::Log::Info(kNotPresent);
        return;
    }
    _advertisement->Initialize();
}

bool AdvertisementManager::IsInterstitialAvailable() {
    if (!_advertisement) {
        Engine::Log::Info(kNotPresent);
        return false;
    }
    return _advertisement->IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    if (!_advertisement) {
        Engine::Log::Info(kNotPresent);
        return false;
    }
    return _advertisement->IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowInterstitial(ShownCallback onShown) {
    if (!_advertisement) {
        if (onShown) onShown(false);
        Engine::Log::Info(kNotPresent);
        return;
    }
    const double since = VantorInternal::Now() - _lastInterstitialShowed;
    // With a delay of 30 and the last ad ended at 1000, a request at 1020 gives 20 and is refused,
    // while one at 1030 gives 30 and passes. Before the first ad the difference is about 1.8e308,
    // which passes too.
    if (since < VantorInternal::ConfigurationConstants().InterstitialDelay || HasNoAds()) {
        if (onShown) onShown(false);
        return;
    }
    _advertisement->ShowInterstitial(Once(
        [this, onShown = std::move(onShown)](bool shown) {
            if (onShown) onShown(shown);
            // Stamped whatever the result, so an ad that failed or timed out also starts the
            // delay.
            _lastInterstitialShowed = VantorInternal::Now();
        },
        "interstitial"));
}

void AdvertisementManager::ShowRewardedVideo(ShownCallback onRewardedFinished) {
    if (!_advertisement) {
        if (onRewardedFinished) onRewardedFinished(false);
        Engine::Log::Info(kNoPresent);
        return;
    }
    _advertisement->ShowRewardedVideo(Once(
        [this, onRewardedFinished = std::move(onRewardedFinished)](bool isRewarded) {
            if (onRewardedFinished) onRewardedFinished(isRewarded);
            // A rewarded video is not held back itself, but its end delays the next interstitial.
            _lastInterstitialShowed = VantorInternal::Now();
        },
        "rewarded video"));
}

void AdvertisementManager::ShowBanner(DoneCallback onShown) {
    if (!_advertisement) {
        if (onShown) onShown();
        Engine::Log::Info(kNotPresent);
        return;
    }
    if (HasNoAds()) {
        if (onShown) onShown();
        return;
    }
    // Shared by the copies of the callback, so a repeated answer is neither counted in analytics
    // nor passed on. There is no timeout here: onShown waits for the adapter.
    auto reported = std::make_shared<bool>(false);
    _advertisement->ShowBanner([reported, onShown = std::move(onShown)] {
        if (*reported) return;
        *reported = true;
        VantorInternal::Analytics().BannerLoaded("", "", "", "");
        if (onShown) onShown();
    });
}

void AdvertisementManager::HideBanner(DoneCallback /*onHidden*/) {
    if (_advertisement) _advertisement->HideBanner(nullptr);
}

void AdvertisementManager::ShowTestSuite() {
    if (!_advertisement) {
        Engine::Log::Info(kNoPresent);
        return;
    }
    _advertisement->ShowTestSuite();
}

void AdvertisementManager::RefreshUserConsent(bool result) {
    if (_advertisement) _advertisement->RefreshUserConsent(result);
}

// Reads the adapter's own flag, not the IsInitialized this class inherits, which nothing here
// sets.
bool AdvertisementManager::IsSdkInitialized() const { return _advertisement && _advertisement->IsInitialized; }

}  // namespace Vantor::Internal::Advertisement
