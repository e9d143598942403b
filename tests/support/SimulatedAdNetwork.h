#pragma once
// An ad network for tests, selected by a test "VantorSettings" naming "SimulatedNetwork" (never by the
// shipped one). It becomes ready after `readyDelay` seconds of real time; interstitials and rewarded videos
// end after `adLength` seconds (rewarded videos cancelled when `cancelRewarded`); a banner shows after
// `bannerDelay`. It can also answer twice or never, to test the bridge's guards.
#include <functional>
#include <memory>
#include <string>

#include "Vantor/Internal/AdvertisementBase.h"
#include "Vantor/Internal/VantorInternal.h"
#include "engine/Tween/Tweens.h"

namespace Testing {

class SimulatedAdNetwork final : public Vantor::Internal::AdvertisementBase {
public:
    static constexpr const char* kName = "SimulatedNetwork";
    // The one the bridge made last.
    static inline SimulatedAdNetwork* current = nullptr;

    enum class Answer { Once, Twice, Never };

    float readyDelay = 0.5f;
    float adLength = 1.0f;
    float bannerDelay = 0.1f;
    bool interstitialAvailable = true;
    bool rewardedAvailable = true;
    bool cancelRewarded = false;
    Answer answer = Answer::Once;

    int initializeCalls = 0, interstitialShows = 0, rewardedShows = 0, bannerShows = 0, bannerHides = 0;

    ~SimulatedAdNetwork() override {
        if (current == this) current = nullptr;
    }

    void Initialize() override {
        ++initializeCalls;
        Engine::Tweens::DelayedCall(
            readyDelay, [this] { IsInitialized = true; }, true);
    }
    bool IsInterstitialAvailable() override { return IsInitialized && interstitialAvailable; }
    bool IsRewardedVideoAvailable() override { return IsInitialized && rewardedAvailable; }
    void ShowInterstitial(ShownCallback onShown) override {
        ++interstitialShows;
        End(adLength, [onShown](bool) { onShown(true); });
    }
    void ShowRewardedVideo(ShownCallback onRewardedFinished) override {
        ++rewardedShows;
        const bool rewarded = !cancelRewarded;
        End(adLength, [onRewardedFinished, rewarded](bool) { onRewardedFinished(rewarded); });
    }
    void ShowBanner(DoneCallback onShown) override {
        ++bannerShows;
        End(bannerDelay, [onShown](bool) {
            if (onShown) onShown();
        });
    }
    void HideBanner(DoneCallback) override { ++bannerHides; }
    void ShowTestSuite() override {}
    void RefreshUserConsent(bool) override {}

private:
    void End(float after, std::function<void(bool)> finish) {
        if (answer == Answer::Never) return;
        const int times = answer == Answer::Twice ? 2 : 1;
        Engine::Tweens::DelayedCall(
            after,
            [finish, times] {
                for (int i = 0; i < times; ++i) finish(true);
            },
            true);
    }

    static inline const bool registered = Vantor::Internal::VantorInternal::RegisterAdapter(kName, [] {
        auto network = std::make_unique<SimulatedAdNetwork>();
        current = network.get();
        return network;
    });
};

}  // namespace Testing
