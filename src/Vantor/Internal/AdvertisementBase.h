#pragma once
// The ad network adapter contract. An adapter starts its network in Initialize and sets IsInitialized once
// it is ready; the availability queries are cheap (they are polled every frame); each show operation calls
// its callback exactly once when the ad ends (interstitial: whether it was shown; rewarded video: whether
// the reward was earned; banner: when it is shown). Main thread only.
#include <functional>
#include <string>

namespace Vantor::Internal {

class VantorSettings;

class AdvertisementBase {
public:
    using ShownCallback = std::function<void(bool)>;
    using DoneCallback = std::function<void()>;

    virtual ~AdvertisementBase() = default;

    std::string ConfigurationType;                  // the configuration the adapter was built from
    const VantorSettings* Configuration = nullptr;  // the publisher's game configuration
    bool IsInitialized = false;

    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(ShownCallback onShown) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(ShownCallback onRewardedFinished) = 0;
    virtual void ShowBanner(DoneCallback onShown) = 0;
    virtual void HideBanner(DoneCallback onHidden) = 0;
    virtual void ShowTestSuite() = 0;
    virtual void RefreshUserConsent(bool result) = 0;
};

}  // namespace Vantor::Internal
