#pragma once
// The internal ad dispatcher: hands requests to the configured adapter, holds interstitials back for
// InterstitialDelay seconds after the previous ad and after the removal of ads was bought, and answers
// every request at once, with a line in the log, when no adapter is configured.
//
// Each adapter callback is passed on at most once, and an interstitial or rewarded video whose adapter
// never answers is ended after kAdapterTimeout seconds of real time (logged), so a requester is called
// exactly once whatever the adapter does.
#include <memory>

#include "Vantor/Internal/AdvertisementBase.h"

namespace Vantor::Internal::Advertisement {

class AdvertisementManager final : public AdvertisementBase {
public:
    static constexpr float kAdapterTimeout = 120.0f;

    // `adapter` may be none.
    explicit AdvertisementManager(std::unique_ptr<AdvertisementBase> adapter);

    AdvertisementBase* Adapter() const { return _advertisement.get(); }
    // Unix seconds (fractional) of the end of the last interstitial or rewarded video; the earliest time at
    // first, so the first interstitial is never held back.
    double LastInterstitialShowed() const { return _lastInterstitialShowed; }

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(ShownCallback onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(ShownCallback onRewardedFinished) override;
    void ShowBanner(DoneCallback onShown) override;
    void HideBanner(DoneCallback onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool result) override;
    bool IsSdkInitialized() const;

private:
    // A callback called once: by the adapter, or by the timeout with false.
    ShownCallback Once(ShownCallback callback, const char* what);

    const std::unique_ptr<AdvertisementBase> _advertisement;
    double _lastInterstitialShowed;
};

}  // namespace Vantor::Internal::Advertisement
