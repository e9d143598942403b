/*
 * Puts the advertising facade and the SDK bridge under a test's control, with files, preferences,
 * analytics events and time of its own. SetUp writes the configuration and makes the store and the
 * service; a test may then rewrite a resource before SpawnAds builds the scene objects and
 * initialises the facade. UntilReady steps frames until the simulated network reports ready, and
 * DesignEvents reads back what was reported. The fixture owns the store and the service and hands
 * out bare pointers to them.
 */
#pragma once
// A fresh runtime over a temporary assets folder holding the publisher's resources, a preference store and
// an analytics service of its own, and a settable pacing clock. With `network` the configuration names
// the simulated ad network; without, no adapter (as shipped).
#include <filesystem>
#include <memory>
#include <string>

#include "Vantor/Internal/VantorInternal.h"
#include "Vantor/NimboSDK/VantorSDK.h"
#include "VantorTools/Core/BuildHelpers/BuildSetting.h"
#include "VantorTools/Menus/Utils/SafeArea.h"
#include "VantorTools/NimboManager/Advertisement.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/PreferenceStore.h"
#include "support/RuntimeFixture.h"
#include "support/SimulatedAdNetwork.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace Testing {

class AdsFixture : public RuntimeFixture {
protected:
    using Advertisement = VantorTools::NimboManager::Advertisement;

    void SetUp() override {
        RuntimeFixture::SetUp();
        // The folder must exist first: neither the file copy nor the stream in WriteResource
        // creates it.
        std::filesystem::create_directories(assets / "resources");
        std::filesystem::copy(std::filesystem::path(QUARRO_TEST_ASSETS) / "resources" / "BannerBackground.prefab.json",
                              assets / "resources" / "BannerBackground.prefab.json");
        // Without the recursive option, this copy and the next take the files directly inside the
        // folder, not what lies in its subfolders.
        std::filesystem::copy(std::filesystem::path(QUARRO_TEST_ASSETS) / "data", assets / "data");
        std::filesystem::copy(std::filesystem::path(QUARRO_TEST_ASSETS) / "sprites", assets / "sprites");
        WriteResource("VantorConstants", R"({"type": "Vantor::Internal::VantorCustomConstants", "fields": {}})");
        WriteResource("IAPConfiguration", R"({"type": "Vantor::Internal::IAPConfiguration", "fields": {}})");
        UseNetwork(true);
        prefs = std::make_unique<Engine::PreferenceStore>(data / "prefs.json");
        analytics = std::make_unique<Engine::AnalyticsService>(data / "analytics.jsonl");
        analytics->SetFileOutputEnabled(false);
        // Comes last because it hands out the pointers made just above.
        UseFixtureState();
    }
    // The fixture's assets, store and service in the current runtime (again after a restart).
    void UseFixtureState() {
        Engine::AssetDatabase::SetRoot(assets.Path().string());
        // TearDown drops the runtime before the fixture's members are destroyed, so the store and
        // the service outlive it.
        Engine::PreferenceStore::SetCurrent(prefs.get());
        Engine::AnalyticsService::SetCurrent(analytics.get());
    }

    void WriteResource(const std::string& name, const std::string& text) {
        Testing::TempFolder::Write(assets / "resources" / (name + ".asset.json"), text);
    }
    void UseNetwork(bool network) {
        // The raw text stops just after the opening quote of the adapter's name; the tail closes
        // that quote and both objects. Each call replaces the whole file.
        WriteResource(
            "VantorSettings",
            std::string(
                R"({"type": "Vantor::Internal::VantorSettings", "fields": {"studioName": "Test Studio", "gameName": "Test Game", "gameState": 2, "android": {"analyticsGameKey": "gk-123", "analyticsSecretKey": "very-secret", "attributionAppKey": "", "attributionAppId": "app-9"}, "advertisementAdapter": ")") +
                (network ? SimulatedAdNetwork::kName : "") + "\"}}");
    }
    void UseBuildType(const char* buildType) {
        WriteResource(
            "BuildHelpersSetting",
            std::string(
                R"({"type": "VantorTools::Core::BuildHelpers::BuildSetting", "fields": {"platform": "Android", "buildType": ")") +
                buildType + "\"}}");
        // Loads the resource just written and initialises it at once; this relies on the asset
        // root that SetUp has set.
        Engine::Resources::Load<VantorTools::Core::BuildHelpers::BuildSetting>("BuildHelpersSetting")->Initialize();
    }

    // The SDK object and the facade (with its overlay child) as the main scene has them, facade initialised.
    Advertisement& SpawnAds(bool initialize = true) {
        // Attached before the SDK object exists, so that time read while it is being created
        // already comes from the fixture.
        clock.Attach();
        runtime->CreateObject("VantorSDK").AddComponent<Vantor::NimboSDK::VantorSDK>();
        runtime->BeginBatch();
        Engine::SceneObject& host = runtime->CreateObject("Ads");
        Advertisement& ads = host.AddComponent<Advertisement>();
        Engine::SceneObject& overlayObject = runtime->CreateObject("LoadingAdsBackground", &host.GetTransform());
        overlay = &overlayObject.AddComponent<VantorTools::NimboManager::Advertisements::LoadingAdsBackground>();
        overlayObject.SetActive(false);
        // The test's hook runs while the batch is still open and before Initialize, so it must be
        // assigned before SpawnAds is called.
        configure(ads);
        runtime->EndBatch();
        if (initialize) ads.Initialize();
        return ads;
    }
    Vantor::NimboSDK::Advertisement::AdvertisementManager& Sdk() {
        return *Vantor::NimboSDK::VantorSDK::Advertisement();
    }
    // Not owned, and null until SpawnAds has run.
    VantorTools::NimboManager::Advertisements::LoadingAdsBackground* overlay = nullptr;
    std::function<void(Advertisement&)> configure = [](Advertisement&) {};

    // Frames until the simulated network is ready and the facade has mirrored it.
    void UntilReady() {
        // StepsUntil gives -1 after 600 frames, which fails here; that is also the result when no
        // simulated network was made. The assertion leaves only this method, so the calling test
        // goes on unless it checks for a fatal failure.
        ASSERT_GT(StepsUntil([] { return SimulatedAdNetwork::current && SimulatedAdNetwork::current->IsInitialized; }),
                  0);
        Steps(1);
    }

    std::vector<std::string> DesignEvents(const std::string& prefix = "AdsEstimation:") const {
        std::vector<std::string> ids;
        for (const auto& e : analytics->Events()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "AdsEstimation:x" counts, "x:AdsEstimation:" does not.
            if (e.kind == Engine::AnalyticsEvent::Kind::Design && e.id.rfind(prefix, 0) == 0) ids.push_back(e.id);
        }
        return ids;
    }

    // Unix seconds the bridge and the facade read; moved by hand.
    struct Clock {
        double now = 1'800'000'000.0;
        void Attach() {
            // The callback keeps this clock's address and reads the time on each call, so a
            // changed value is seen without attaching again.
            Vantor::Internal::VantorInternal::SetClock([this] { return now; });
        }
    } clock;

    Testing::TempFolder assets;
    Testing::TempFolder data;
    std::unique_ptr<Engine::PreferenceStore> prefs;
    std::unique_ptr<Engine::AnalyticsService> analytics;
};

}  // namespace Testing
