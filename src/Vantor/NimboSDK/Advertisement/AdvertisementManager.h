#pragma once
// The publisher SDK's public advertisement manager: forwards requests to the internal dispatcher, waits for
// the ad network to be ready before it asks for a banner, keeps an opaque strip (a copy of the resource
// template "BannerBackground") behind a shown banner, and tells whether the player bought the removal of ads.
//
// Banner requests made while one is still waiting for the network join it, so at most one wait runs
// however often a banner is asked for.
#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneObject.h"
#include "engine/Math/Color.h"
#include "engine/UI/Image.h"

namespace Vantor::NimboSDK::Advertisement {

class AdvertisementManager final : public Engine::Component {
public:
    using DoneCallback = std::function<void()>;
    using ShownCallback = std::function<void(bool)>;

    static constexpr const char* kBannerBackgroundResource = "BannerBackground";

    bool BannerDisplayed() const { return _bannerDisplayed; }
    // Shows or hides the strip when the value changes.
    void SetBannerDisplayed(bool value);
    bool HasNoAds() const;

    Engine::SceneObject* BannerBackground() const { return bannerBackground.Get(); }
    Engine::Image* BannerBackroundImage() const { return bannerBackroundImage.Get(); }
    bool IsWaitingForInitialization() const { return waiting.IsRunning(); }
    // Requests waiting for a banner to show.
    std::size_t PendingBannerRequests() const { return waitingCallbacks.size(); }

    void Initialize();
    bool IsInterstitialAvailable();
    bool IsRewardedVideoAvailable();
    void ShowBanner(DoneCallback onDone);
    void ShowBanner(const Engine::Color& bannerColor, DoneCallback onDone);
    void HideBanner();
    void ShowInterstitial(ShownCallback onDone);
    void ShowRewardedVideo(ShownCallback rewardedFinished);
    void ShowTestSuite();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitUntilInitialized();
    void OnBannerShown();

    bool _bannerDisplayed = false;
    Engine::Ref<Engine::SceneObject> bannerBackground;
    Engine::Ref<Engine::Image> bannerBackroundImage;
    Engine::RoutineHandle waiting;
    std::vector<DoneCallback> waitingCallbacks;  // the requests the running wait answers
};

}  // namespace Vantor::NimboSDK::Advertisement
