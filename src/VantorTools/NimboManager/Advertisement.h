#pragma once
// The one door through which game code asks for ads: a banner, interstitials with a placement and time
// pacing, rewarded videos answered yes or no. It mirrors the publisher SDK's availability into flags and
// callback lists every frame, shows the loading overlay while an ad runs, sends the "AdsEstimation:" design
// events, tells the safe areas the banner's height and can show interstitials after a time without touches.
//
// The banner counts as displayed once the SDK reports it shown, not when it is asked for: with no ad
// network a requested banner never comes up, and the screens keep their full height.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/NimboManager/Advertisements/LoadingAdsBackground.h"
#include "VantorTools/TouchInput/FingerTouch.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::NimboManager {

class Advertisement final : public Core::DesignPatterns::Singleton<Advertisement> {
    ENGINE_REFLECTABLE();

public:
    static constexpr const char* kUndefinedPlacement = "Undefined";
    static constexpr const char* kLogPrefix = "[EasyNimboAdvertisement] ";

    // Editor fields.
    bool showBannerAtStart = true;
    float showBannerAtStartDelay = 5.0f;
    float showBannerRetryEvery = 15.0f;
    float showBannerRetryMax = std::numeric_limits<float>::infinity();
    bool sendEvent = true;
    bool displayBackgroundForAds = true;
    static constexpr int DefaultAdsEvery = 30;  // seconds
    int _showAdsEvery = DefaultAdsEvery;
    bool _autoAdsEnable = true;
    int _autoAdsEvery = DefaultAdsEvery;
    bool _autoAdsForceNoSleep = true;

    // Class-wide copies taken on creation; pacing and auto ads read these. Each runtime starts from the
    // defaults again.
    static inline int showAdsEvery = DefaultAdsEvery;
    static inline bool autoAdsEnable = true;
    static inline int autoAdsEvery = DefaultAdsEvery;
    static inline bool autoAdsForceNoSleep = true;
    static void ResetClassWideValues();

    Engine::CallbackList<> OnBannerDisplayed, OnBannerNotDisplayed;
    Engine::CallbackList<> OnInterstitialAvailable, OnInterstitialNotAvailable, OnInterstitialShow, OnInterstitialHide;
    Engine::CallbackList<> OnRewardedVideoAvailable, OnRewardedVideoNotAvailable, OnRewardedShow, OnRewardedHide;

    bool IsBannerDisplayed() const { return isBannerDisplayed; }
    bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
    bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable; }
    bool DebugNoAds() const { return debugNoAds; }
    bool DebugEnableLog() const { return debugEnableLog; }
    std::int64_t LastAdsAt() const { return lastAdsAt; }
    Advertisements::LoadingAdsBackground* GetLoadingAdsBackground() const { return loadingAdsBackground.Get(); }
    bool AutoAds() const { return autoAds; }
    const std::string& AutoAdsPlacement() const { return autoAdsPlacement; }
    bool AutoAdsDisplayed() const { return autoAdsDisplayed; }
    float AutoAdsLastInteraction() const { return autoAdsLastInteraction; }

    // Finds the overlay, listens to touches, starts pacing and, when configured, the banner loop. Once.
    void Initialize();
    // Whole Unix seconds (UTC).
    static std::int64_t AdsTime();
    void ShowBannerRetryAuto(float delay);
    void SetAutoAds(bool value, const std::string& placement);

    void ShowBanner(bool force);
    void HideBanner();

    // `callback` runs exactly once, when the caller may go on (at once when no ad shows).
    void ShowInterstitial(std::function<void()> callback);
    void ShowInterstitial(const std::string& placement, std::function<void()> callback);
    void ShowInterstitial(bool force, const std::string& placement, std::function<void()> callback);

    void ProposeRewardedVideo(const std::string& placement);
    // `callback` runs exactly once with true when the reward is earned.
    void ShowRewardedVideo(std::function<void(bool)> callback);
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

protected:
    void AdsManagerDebug(const std::string& message) const;
    // Calls `callback` after `delay` seconds of game time.
    Engine::RoutineHandle DelayedCall(float delay, std::function<void()> callback);

private:
    Engine::Routine BannerRetryLoop(float delay);
    Engine::Routine Delayed(float delay, std::function<void()> callback);
    void OnTouchDown(const TouchInput::FingerTouch& finger);
    void SendDesignEvent(const std::string& id) const;
    static bool SdkHasNoAds();
    void ApplyBuildType();

    bool isBannerDisplayed = false;
    bool bIsBannerDisplayed = false;
    bool bannerShownBySdk = false;      // the SDK reported the requested banner shown
    bool bannerRequestPending = false;  // a request waits for the SDK's answer
    bool isInterstitialAvailable = false;
    bool bIsInterstitialAvailable = false;
    bool isRewardedVideoAvailable = false;
    bool bIsRewardedVideoAvailable = false;
    std::int64_t lastAdsAt = 0;
    Engine::Ref<Advertisements::LoadingAdsBackground> loadingAdsBackground;
    bool autoAds = false;
    std::string autoAdsPlacement = "undefined";
    float autoAdsLastInteraction = 0.0f;
    bool autoAdsDisplayed = false;
    bool debugEnableLog = false;
    bool debugNoAds = false;
    bool subscribedToTouches = false;
};

}  // namespace VantorTools::NimboManager
