/*
 * Gives the game its ad calls and keeps a background strip in step with the banner. Most calls go
 * straight to the internal dispatcher. A banner request instead queues its callback and waits in a
 * routine until the adapter is ready; the dispatcher's answer then empties the queue and decides
 * whether the strip is visible. Awake makes the strip hidden, and OnDestroy removes it.
 */
#include "Vantor/NimboSDK/Advertisement/AdvertisementManager.h"

#include "Vantor/Internal/Advertisement/AdvertisementManager.h"
#include "Vantor/Internal/IAPManager.h"
#include "Vantor/Internal/VantorCustomConstants.h"
#include "Vantor/Internal/VantorInternal.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Json.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Vantor::NimboSDK::Advertisement {

namespace {

Vantor::Internal::Advertisement::AdvertisementManager& Dispatcher() {
    return Vantor::Internal::VantorInternal::Advertisement();
}

// A copy of the resource template, or none with one error naming it.
Engine::SceneObject* InstantiateResourceTemplate(const char* name) {
    const std::string path = Engine::AssetDatabase::PathOf("resources", name, ".prefab.json");
    Engine::JsonError error;
    std::optional<Engine::Json> document = Engine::ReadJsonFile(path, &error);
    // Covers both a file that could not be read or parsed and valid JSON whose top level is not an
    // object; the message tells them apart.
    if (!document || !document->is_object()) {
        Engine::Log::Error(std::string("[Vantor] the resource template \"") + name + "\" cannot be read (" +
                           (document ? std::string("not an object") : error.message) + ")");
        return nullptr;
    }
    std::vector<std::string> errors;
    Engine::SceneObject* copy = Engine::SceneFile::Instantiate(*document, path, nullptr, &errors);
    // Only the first error is logged, and whatever Instantiate returned is still passed on, so the
    // caller checks for null.
    if (!errors.empty())
        Engine::Log::Error(std::string("[Vantor] the resource template \"") + name + "\": " + errors.front());
    return copy;
}

}  // namespace

void AdvertisementManager::Awake() {
    Engine::SceneObject* copy = InstantiateResourceTemplate(kBannerBackgroundResource);
    if (!copy) return;
    bannerBackground = copy;
    // The strip has to survive scene changes, which is why OnDestroy must remove it explicitly.
    Engine::DontDestroyOnLoad(*copy);
    bannerBackroundImage = copy->GetComponentInChildren<Engine::Image>(true);
    if (Engine::Image* image = bannerBackroundImage.Get()) {
        if (auto* rect = Engine::RectTransform::Of(&image->GetTransform())) {
            rect->SetSizeWithCurrentAnchors(
                Engine::RectTransform::Axis::Vertical,
                static_cast<float>(Vantor::Internal::VantorInternal::ConfigurationConstants().BannerHeight));
        }
    }
    // Matches the initial hidden state; SetBannerDisplayed switches the strip only on a change.
    copy->SetActive(false);
}

void AdvertisementManager::OnDestroy() {
    if (Engine::SceneObject* strip = bannerBackground.Get()) {
        // The runtime may already be gone when this is called, and then there is nothing to ask
        // for the removal.
        if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) runtime->Destroy(*strip);
    }
}

void AdvertisementManager::SetBannerDisplayed(bool value) {
    if (value == _bannerDisplayed) return;
    // Recorded even when there is no strip, so the flag still follows the banner if the template
    // failed to load.
    _bannerDisplayed = value;
    if (Engine::SceneObject* strip = bannerBackground.Get()) strip->SetActive(value);
}

bool AdvertisementManager::HasNoAds() const { return Vantor::Internal::VantorInternal::PurchasingManager().HasNoAds(); }

void AdvertisementManager::Initialize() { Dispatcher().Initialize(); }
bool AdvertisementManager::IsInterstitialAvailable() { return Dispatcher().IsInterstitialAvailable(); }
bool AdvertisementManager::IsRewardedVideoAvailable() { return Dispatcher().IsRewardedVideoAvailable(); }

void AdvertisementManager::ShowBanner(DoneCallback onDone) {
    if (onDone) waitingCallbacks.push_back(std::move(onDone));
    // One running wait serves several requests: callbacks added meanwhile join the queue and are
    // answered together. A request without a callback still starts the wait.
    if (!waiting.IsRunning()) waiting = StartRoutine(WaitUntilInitialized());
}

void AdvertisementManager::ShowBanner(const Engine::Color& bannerColor, DoneCallback onDone) {
    // The callback may run many frames later, so it holds a Ref and checks it instead of using
    // this.
    Engine::Ref<AdvertisementManager> self(this);
    ShowBanner([self, bannerColor, onDone = std::move(onDone)] {
        if (onDone) onDone();
        if (AdvertisementManager* manager = self.Get()) {
            // The callbacks run before the strip is switched on, so a hidden strip already has its
            // new colour when it appears.
            if (Engine::Image* image = manager->bannerBackroundImage.Get()) image->SetColor(bannerColor);
        }
    });
}

// Checks once per frame until the adapter reports ready, and only then asks for the banner. The
// routine ends after the request; the answer arrives separately through OnBannerShown.
Engine::Routine AdvertisementManager::WaitUntilInitialized() {
    while (!Dispatcher().IsSdkInitialized()) co_await Engine::NextFrame{};
    Engine::Ref<AdvertisementManager> self(this);
    Dispatcher().ShowBanner([self] {
        if (AdvertisementManager* manager = self.Get()) manager->OnBannerShown();
    });
}

void AdvertisementManager::OnBannerShown() {
    std::vector<DoneCallback> answered;
    // The queue is swapped out first, so a callback that calls ShowBanner again adds to the fresh
    // queue and does not disturb this loop.
    answered.swap(waitingCallbacks);
    for (DoneCallback& onDone : answered) {
        if (onDone) onDone();
    }
    // The dispatcher also answers when ads were bought off, without showing a banner, so an answer
    // alone does not justify the strip.
    SetBannerDisplayed(!HasNoAds());
}

void AdvertisementManager::HideBanner() {
    Dispatcher().HideBanner(nullptr);
    // The strip goes at once, without waiting for the adapter, which gets no callback to report
    // back through.
    SetBannerDisplayed(false);
}

void AdvertisementManager::ShowInterstitial(ShownCallback onDone) { Dispatcher().ShowInterstitial(std::move(onDone)); }
void AdvertisementManager::ShowRewardedVideo(ShownCallback rewardedFinished) {
    Dispatcher().ShowRewardedVideo(std::move(rewardedFinished));
}
void AdvertisementManager::ShowTestSuite() { Dispatcher().ShowTestSuite(); }

}  // namespace Vantor::NimboSDK::Advertisement

// The empty body registers the type without fields of its own.
ENGINE_REGISTER(Vantor::NimboSDK::Advertisement::AdvertisementManager) {}
