/*
 * Drives the ads component against a simulated ad network and a clock moved by hand. It covers
 * interstitial pacing, rewarded answers, banner retries, the build type's switches, running
 * without a network and automatic ads. Tests spawn the component, mostly wait until it is ready,
 * then advance the clock for pacing and step frames for the ad to end. Outcomes are read from the
 * network's counters, the overlay, the callbacks and the design events.
 */
#include <gtest/gtest.h>

#include "VantorTools/Menus/Utils/SafeArea.h"
#include "engine/Input/Screen.h"
#include "support/AdsFixture.h"

using Testing::SimulatedAdNetwork;

namespace {

class AdvertisementTest : public Testing::AdsFixture {
protected:
    // Dereferences the static pointer directly, so a simulated network has to be current when this
    // is called.
    SimulatedAdNetwork& Network() { return *SimulatedAdNetwork::current; }
    // Frames until the simulated ad ends.
    void UntilAdEnds() { Steps(static_cast<int>(Network().adLength * 60) + 2); }
};

TEST_F(AdvertisementTest, PacingHoldsInterstitialsBackUntilMoreThanThirtyWholeSecondsHavePassed) {
    Advertisement& ads = SpawnAds();
    UntilReady();
    ASSERT_TRUE(ads.IsInterstitialAvailable());

    int called = 0;
    // A request held back by pacing still runs its callback at once, so the requester goes on
    // without an ad.
    ads.ShowInterstitial([&] { ++called; });
    EXPECT_EQ(called, 1) << "right after Initialize: at once";
    clock.now += 30.0;
    ads.ShowInterstitial("Level", [&] { ++called; });
    EXPECT_EQ(called, 2) << "exactly 30 s: still paced";
    EXPECT_EQ(Network().interstitialShows, 0);

    // This makes 31 s since Initialize. The limit is strict, so 30 s was not enough.
    clock.now += 1.0;
    ads.ShowInterstitial("Level", [&] { ++called; });
    EXPECT_EQ(Network().interstitialShows, 1) << "31 s: shown";
    EXPECT_EQ(called, 2) << "the requester waits for the end";
    EXPECT_TRUE(overlay->Owner().ActiveSelf());
    // Moves the clock while the ad is up, so that the LastAdsAt check can tell the ad's end from
    // its start.
    clock.now += 5.0;
    UntilAdEnds();
    EXPECT_EQ(called, 3);
    EXPECT_EQ(ads.LastAdsAt(), Advertisement::AdsTime());
    EXPECT_FALSE(overlay->Owner().ActiveSelf());
    // A named placement doubles each event: one general, one under the placement. The two requests
    // held back earlier leave no event here.
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{
                  "AdsEstimation:Interstitial:Show", "AdsEstimation:Interstitial:Placement:Level:Show",
                  "AdsEstimation:Interstitial:Completed", "AdsEstimation:Interstitial:Placement:Level:Completed"}));

    // The forced form ignores pacing (the bridge's own delay still applies, so move past it).
    clock.now += 31.0;
    ads.ShowInterstitial(true, "Forced", [&] { ++called; });
    EXPECT_EQ(Network().interstitialShows, 2);
}

TEST_F(AdvertisementTest, ARewardedVideoRestartsPacingAndItsEndAnswersOnce) {
    Advertisement& ads = SpawnAds();
    UntilReady();
    // Leaves the pacing counted from Initialize far behind, so only the rewarded video can hold
    // back the interstitials below.
    clock.now += 100.0;
    std::vector<bool> answers;
    ads.ShowRewardedVideo("Revive", [&](bool r) { answers.push_back(r); });
    UntilAdEnds();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The log line is required only when debug logging is on.
    EXPECT_TRUE(log.Contains("[EasyNimboAdvertisement] [Rewarded] Completed -> PLACEMENT Revive") ||
                !ads.DebugEnableLog());

    int called = 0;
    clock.now += 30.0;
    ads.ShowInterstitial([&] { ++called; });
    EXPECT_EQ(Network().interstitialShows, 0) << "30 s after the rewarded video";
    clock.now += 1.0;
    ads.ShowInterstitial([&] { ++called; });
    EXPECT_EQ(Network().interstitialShows, 1);
}

TEST_F(AdvertisementTest, ClosingTheOverlayDuringARewardedVideoAnswersFalseOnceAndTheEndStillResetsPacing) {
    Advertisement& ads = SpawnAds();
    UntilReady();
    clock.now += 100.0;
    std::vector<bool> answers;
    int hides = 0;
    ads.OnRewardedHide.Add([&] { ++hides; });
    ads.ShowRewardedVideo([&](bool r) { answers.push_back(r); });
    ASSERT_TRUE(overlay->Owner().ActiveSelf());
    // The close button answers while the simulated ad is still running, so the SDK's own end
    // arrives later and must not answer a second time.
    overlay->ButtonClose();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "at once";
    EXPECT_FALSE(overlay->Owner().ActiveSelf());
    // Separates the ad's end from the early close by 7 s. LastAdsAt has to follow the end.
    clock.now += 7.0;
    UntilAdEnds();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the SDK's end does not answer again";
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(ads.LastAdsAt(), Advertisement::AdsTime());
}

TEST_F(AdvertisementTest, WithoutEventsTheFlowsAreTheSame) {
    // The hook has to be set before SpawnAds creates the component.
    configure = [](Advertisement& a) { a.sendEvent = false; };
    Advertisement& ads = SpawnAds();
    UntilReady();
    clock.now += 100.0;
    int called = 0;
    ads.ProposeRewardedVideo("Shop");
    ads.ShowInterstitial([&] { ++called; });
    UntilAdEnds();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Network().interstitialShows, 1);
    EXPECT_EQ(ads.LastAdsAt(), Advertisement::AdsTime());
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(AdvertisementTest, TheBuildTypeDecidesTheDebugSwitches) {
    struct Case {
        const char* buildType;
        bool log, noAds;
    };
    // Development alone turns logging on and UA alone turns ads off; the other two leave both
    // switches off.
    for (const Case c : {Case{"Development", true, false}, Case{"UA", false, true}, Case{"SoftLaunch", false, false},
                         Case{"Launch", false, false}}) {
        SCOPED_TRACE(c.buildType);
        UseBuildType(c.buildType);
        Engine::SceneObject& host = runtime->CreateObject("Ads");
        Advertisement& ads = host.AddComponent<Advertisement>();
        EXPECT_EQ(ads.DebugEnableLog(), c.log);
        EXPECT_EQ(ads.DebugNoAds(), c.noAds);
        // Removes the component and the loaded assets, so the next pass starts from its own build
        // type and not from what this one loaded.
        runtime->Destroy(host);
        Steps(1);
        Engine::AssetDatabase::UnloadAll();
    }
}

TEST_F(AdvertisementTest, AUABuildShowsNoBannerOrInterstitialAndGrantsEveryRewardAtOnce) {
    UseBuildType("UA");
    Advertisement& ads = SpawnAds();
    UntilReady();
    // 21 s of frames pass the 5 s start delay and the retry 15 s later, so a banner would have had
    // two chances to appear.
    Steps(60 * 21);
    clock.now += 100.0;
    int called = 0;
    std::vector<bool> answers;
    // Even the forced form shows nothing here, yet its callback still runs.
    ads.ShowInterstitial(true, "Any", [&] { ++called; });
    ads.ShowRewardedVideo([&](bool r) { answers.push_back(r); });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Network().bannerShows + Network().interstitialShows + Network().rewardedShows, 0);
    EXPECT_FALSE(ads.IsBannerDisplayed());
}

TEST_F(AdvertisementTest, AHiddenBannerIsAskedForAgainAtTheNextRetry) {
    Advertisement& ads = SpawnAds();
    int shown = 0, hidden = 0;
    ads.OnBannerDisplayed.Add([&] { ++shown; });
    ads.OnBannerNotDisplayed.Add([&] { ++hidden; });
    // The banner must take more than 300 frames, which is the 5 s delay at 60 frames a second; 420
    // is the cap on waiting.
    ASSERT_GT(StepsUntil([&] { return ads.IsBannerDisplayed(); }, 60 * 7), 60 * 5) << "after the 5 s start delay";
    EXPECT_EQ(VantorTools::Menus::Utils::SafeArea::AdsHeight(), 168.0f);
    EXPECT_TRUE(Sdk().BannerDisplayed());

    ads.HideBanner();
    Steps(1);
    EXPECT_FALSE(ads.IsBannerDisplayed());
    // Hiding the banner gives its 168 back to the safe area, so the menus regain the full height.
    EXPECT_EQ(VantorTools::Menus::Utils::SafeArea::AdsHeight(), 0.0f);
    EXPECT_FALSE(Sdk().BannerBackground()->ActiveSelf());
    // Retries come 15 s apart, so 16 s of frames are sure to include one.
    const int frames = StepsUntil([&] { return ads.IsBannerDisplayed(); }, 60 * 16);
    EXPECT_GT(frames, 0) << "within one retry period";
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Network().bannerHides, 1);
}

TEST_F(AdvertisementTest, WithoutAnAdNetworkNoBannerIsPublishedAndOneWaitServesEveryRetry) {
    UseNetwork(false);
    Engine::AssetDatabase::UnloadAll();
    Advertisement& ads = SpawnAds();
    int shown = 0;
    ads.OnBannerDisplayed.Add([&] { ++shown; });
    // The last of these requests falls at 5 + 4 * 15 = 65 s, just inside the 66 s stepped.
    Steps(60 * 66);  // the start request and four retries
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ads.IsBannerDisplayed());
    EXPECT_EQ(VantorTools::Menus::Utils::SafeArea::AdsHeight(), 0.0f);
    EXPECT_TRUE(Sdk().IsWaitingForInitialization());
    // Five requests were made, but they share a single pending entry and do not pile up while
    // initialization is awaited.
    EXPECT_EQ(Sdk().PendingBannerRequests(), 1u);
    ASSERT_NE(Sdk().BannerBackground(), nullptr);
    EXPECT_FALSE(Sdk().BannerBackground()->ActiveSelf());
    // The Show event is sent per request, 1 + 4 = 5, although no banner appeared.
    EXPECT_EQ(DesignEvents("AdsEstimation:Banner:Show").size(), 5u);

    int called = 0;
    std::vector<bool> answers;
    ads.ShowInterstitial(true, "Any", [&] { ++called; });
    ads.ShowRewardedVideo([&](bool r) { answers.push_back(r); });
    // Without a network the interstitial's callback still runs, while the reward is refused with
    // false.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdvertisementTest, AutoAdsShowAnInterstitialAfterAnIdlePeriod) {
    Advertisement& ads = SpawnAds();
    UntilReady();
    ads.SetAutoAds(true, "Idle");
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::NeverSleep);
    // Clears pacing, so that only the idle period delays the ad. The wait below is counted in
    // frames, and this jump does not shorten it.
    clock.now += 100.0;
    // Accepts a show after more than 1740 and within 1920 frames, which brackets an idle period of
    // about 30 s.
    ASSERT_GT(StepsUntil([&] { return Network().interstitialShows == 1; }, 60 * 32), 60 * 29);
    EXPECT_TRUE(ads.AutoAdsDisplayed());
    UntilAdEnds();
    EXPECT_FALSE(ads.AutoAdsDisplayed());
    ads.SetAutoAds(false, "Idle");
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::SystemSetting);
}

}  // namespace
