/*
 * Tests the path of an ad request from the SDK component or the dispatcher to a simulated network
 * and back to the caller's callback. The dispatcher may refuse a request within the call or pass
 * it on, and the tests tell the two apart by when the callback runs and by the network's count of
 * shows. Steps runs frames in which the network can end an ad, while the delay between ads is
 * tested by moving clock.now by hand. Tests that alter preferences or resource files do so before
 * the code that reads them runs.
 */
#include <gtest/gtest.h>

#include "Vantor/Internal/Advertisement/AdvertisementManager.h"
#include "Vantor/Internal/Analytics/AnalyticsManager.h"
#include "Vantor/Internal/VantorCustomConstants.h"
#include "support/AdsFixture.h"

using Testing::SimulatedAdNetwork;
using Vantor::Internal::VantorInternal;

namespace {

class AdBridgeTest : public Testing::AdsFixture {
protected:
    Vantor::Internal::Advertisement::AdvertisementManager& Dispatcher() { return VantorInternal::Advertisement(); }
    // The clock is attached before the dispatcher is initialized. Requests made after this call
    // meet a network that is ready, so a refusal has another cause.
    void Ready() {
        clock.Attach();
        Dispatcher().Initialize();
        UntilReady();
    }
    // The dispatcher's answer to an interstitial request: "false at once", "to the network" or "pending".
    std::string Interstitial() {
        // Taken before the request, so an unanswered one can be shown to have added exactly one
        // show.
        const int before = SimulatedAdNetwork::current->interstitialShows;
        std::optional<bool> answer;
        Dispatcher().ShowInterstitial([&](bool shown) { answer = shown; });
        // An answer that is already set means the callback ran inside ShowInterstitial.
        if (answer) return *answer ? "true at once" : "false at once";
        EXPECT_EQ(SimulatedAdNetwork::current->interstitialShows, before + 1);
        // About a second of frames, enough for the simulated network to end the ad and answer.
        Steps(62);
        return answer ? "to the network" : "pending";
    }
};

TEST_F(AdBridgeTest, WithoutAnAdapterEveryRequestAnswersInTheSameCallThenLogs) {
    UseNetwork(false);
    Engine::AssetDatabase::UnloadAll();
    std::optional<bool> interstitial, rewarded;
    bool banner = false;
    Dispatcher().Initialize();
    EXPECT_FALSE(Dispatcher().IsInterstitialAvailable());
    EXPECT_FALSE(Dispatcher().IsRewardedVideoAvailable());
    Dispatcher().ShowInterstitial([&](bool shown) {
        interstitial = shown;
        // The callback looks at the log from inside the request: only the lines of the earlier
        // calls are there, not yet its own.
        EXPECT_EQ(log.Entries().size(), 3u) << "the answer comes before the line";
    });
    Dispatcher().ShowRewardedVideo([&](bool r) { rewarded = r; });
    Dispatcher().ShowBanner([&] { banner = true; });
    Dispatcher().ShowTestSuite();
    Dispatcher().HideBanner(nullptr);
    Dispatcher().RefreshUserConsent(true);
    EXPECT_EQ(interstitial, std::optional<bool>(false));
    EXPECT_EQ(rewarded, std::optional<bool>(false));
    EXPECT_TRUE(banner);
    EXPECT_FALSE(Dispatcher().IsSdkInitialized());
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    const std::string notPresent = "Advertisement configuration not present";
    const std::string noPresent = "Advertisement configuration no present";
    // The whole list is compared in order, so a line too many, too few or out of turn fails.
    EXPECT_EQ(lines, (std::vector<std::string>{notPresent, notPresent, notPresent, notPresent, noPresent, notPresent,
                                               noPresent}));
    EXPECT_EQ(log.Count(Engine::LogType::Log), lines.size()) << "information level";
}

TEST_F(AdBridgeTest, InterstitialsWaitTheDelayAfterAnyAdEnded) {
    Ready();
    EXPECT_EQ(Interstitial(), "to the network") << "the first one is never held back";
    clock.now += 20.0;
    EXPECT_EQ(Interstitial(), "false at once") << "20 s after";
    // 20 + 10 = 30 s since the ad. The refused request in between did not restart the wait, and
    // exactly 30 s is enough.
    clock.now += 10.0;
    EXPECT_EQ(Interstitial(), "to the network") << "30 s after";

    std::optional<bool> rewarded;
    // Clears the delay left by the last interstitial, so the refusals below can only be due to the
    // rewarded video.
    clock.now += 100.0;
    Dispatcher().ShowRewardedVideo([&](bool r) { rewarded = r; });
    Steps(62);
    ASSERT_EQ(rewarded, std::optional<bool>(true));
    clock.now += 10.0;
    EXPECT_EQ(Interstitial(), "false at once") << "10 s after a rewarded video";
    clock.now += 19.5;
    EXPECT_EQ(Interstitial(), "false at once") << "29.5 s after";
    // 10 + 19.5 + 0.5 = 30 s, the first moment at which the delay no longer holds.
    clock.now += 0.5;
    EXPECT_EQ(Interstitial(), "to the network");
}

TEST_F(AdBridgeTest, NoAdsKeepsBannersAndInterstitialsAwayButNotRewardedVideos) {
    prefs->SetInt("NoAds", 1);
    runtime->CreateObject("VantorSDK").AddComponent<Vantor::NimboSDK::VantorSDK>();
    Ready();
    EXPECT_TRUE(Sdk().HasNoAds());
    bool shown = false;
    Sdk().ShowBanner([&] { shown = true; });
    Steps(2);
    // The callback runs even though no banner is shown, so a caller that waits for it can go on.
    EXPECT_TRUE(shown);
    EXPECT_EQ(SimulatedAdNetwork::current->bannerShows, 0) << "no ad";
    EXPECT_FALSE(Sdk().BannerDisplayed());
    EXPECT_FALSE(Sdk().BannerBackground()->ActiveSelf());
    // No ad has run yet in this test, so the delay cannot be the cause: the preference refuses the
    // request.
    EXPECT_EQ(Interstitial(), "false at once");
    std::optional<bool> rewarded;
    Dispatcher().ShowRewardedVideo([&](bool r) { rewarded = r; });
    Steps(62);
    EXPECT_EQ(rewarded, std::optional<bool>(true));
}

TEST_F(AdBridgeTest, ANoAdsPreferenceOfAnotherTypeReadsAsZeroWithOneError) {
    prefs->SetString("NoAds", "1");
    runtime->CreateObject("VantorSDK").AddComponent<Vantor::NimboSDK::VantorSDK>();
    EXPECT_FALSE(Sdk().HasNoAds());
    // The second read gives the same answer without a second error. The string "1" is not
    // converted, or the result would be true.
    EXPECT_FALSE(Sdk().HasNoAds());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("\"NoAds\""));
}

TEST_F(AdBridgeTest, ARequesterIsCalledOnceWhetherTheNetworkAnswersTwiceOrNever) {
    Ready();
    // The network's second answer must be swallowed, or the list would hold two values.
    SimulatedAdNetwork::current->answer = SimulatedAdNetwork::Answer::Twice;
    std::vector<bool> answers;
    Dispatcher().ShowRewardedVideo([&](bool r) { answers.push_back(r); });
    Steps(62);
    EXPECT_EQ(answers, std::vector<bool>{true});

    SimulatedAdNetwork::current->answer = SimulatedAdNetwork::Answer::Never;
    answers.clear();
    Dispatcher().ShowRewardedVideo([&](bool r) { answers.push_back(r); });
    // Counted at 60 steps a second this is 119 s without an answer; the next 62 steps pass 120 s,
    // and the timeout then answers false.
    Steps(60 * 119);
    EXPECT_TRUE(answers.empty());
    Steps(62);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "ended by the timeout";
    EXPECT_TRUE(log.Contains("did not end the rewarded video"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

TEST_F(AdBridgeTest, ShownBannersAreReportedToThePublishersAnalytics) {
    runtime->CreateObject("VantorSDK").AddComponent<Vantor::NimboSDK::VantorSDK>();
    clock.Attach();
    int done = 0;
    Sdk().ShowBanner(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f), [&] { ++done; });
    // Names no colour. The blue of 0.6 checked below comes from the first request, so this one
    // leaves the strip's colour alone.
    Sdk().ShowBanner([&] { ++done; });
    EXPECT_TRUE(Sdk().IsWaitingForInitialization());
    ASSERT_GT(StepsUntil([&] { return done == 2; }), 0);
    // Both callbacks ran, yet the network was asked for one banner, and analytics also counts one.
    EXPECT_EQ(SimulatedAdNetwork::current->bannerShows, 1) << "one wait for both requests";
    EXPECT_EQ(VantorInternal::Analytics().BannersLoaded(), 1);
    EXPECT_TRUE(Sdk().BannerBackground()->ActiveSelf());
    EXPECT_FLOAT_EQ(Sdk().BannerBackroundImage()->GetColor().b, 0.6f);
    Sdk().HideBanner();
    EXPECT_FALSE(Sdk().BannerBackground()->ActiveSelf());
}

TEST_F(AdBridgeTest, MissingOrMalformedResourcesGiveOneErrorEachAndDefaults) {
    struct Case {
        const char* resource;
        const char* text;  // none: removed
    };
    for (const Case c : {Case{"VantorConstants", nullptr}, Case{"VantorConstants", "{ not json"},
                         Case{"VantorSettings", nullptr}, Case{"IAPConfiguration", "[1, 2]"},
                         Case{"VantorSettings", R"({"type": "Vantor::Internal::IAPConfiguration"})"}}) {
        SCOPED_TRACE(std::string(c.resource) + (c.text ? c.text : " missing"));
        // The old runtime goes before the file changes and a new one is made after, so the
        // constants are read from the altered file.
        runtime.reset();
        const auto file = assets / "resources" / (std::string(c.resource) + ".asset.json");
        const std::string kept = Testing::TempFolder::Read(file);
        if (c.text) {
            WriteResource(c.resource, c.text);
        } else {
            std::filesystem::remove(file);
        }
        runtime = std::make_unique<Engine::Runtime>();
        UseFixtureState();
        // Drops what the setup logged; the count below covers just the reads of the constants.
        log.Clear();
        EXPECT_EQ(VantorInternal::ConfigurationConstants().InterstitialDelay, 30);
        // The second read falls back to its default too, but without reporting the problem again.
        EXPECT_EQ(VantorInternal::ConfigurationConstants().BannerHeight, 168);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(c.resource));
        // Puts the file back, so that each case has one bad resource and not those of the cases
        // before it as well.
        Testing::TempFolder::Write(file, kept);
    }
}

TEST_F(AdBridgeTest, AMissingBannerTemplateIsOneErrorAndNoStrip) {
    std::filesystem::remove(assets / "resources" / "BannerBackground.prefab.json");
    runtime->CreateObject("VantorSDK").AddComponent<Vantor::NimboSDK::VantorSDK>();
    EXPECT_EQ(Sdk().BannerBackground(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("BannerBackground"));
    // The displayed flag is kept apart from the strip, so it can be set while BannerBackground is
    // null.
    Sdk().SetBannerDisplayed(true);
    EXPECT_TRUE(Sdk().BannerDisplayed());
}

}  // namespace
