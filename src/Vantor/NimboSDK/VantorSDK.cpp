/*
 * Puts the managers on the SDK's own scene object and publishes them through static references, so
 * that all of them are in place before the advertisement and analytics managers are initialized.
 */
#include "Vantor/NimboSDK/VantorSDK.h"

#include "Vantor/NimboSDK/Advertisement/AdvertisementManager.h"
#include "Vantor/NimboSDK/Analytics/AnalyticsManager.h"
#include "Vantor/NimboSDK/CrossPromo/CrossPromoManager.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace Vantor::NimboSDK {

void VantorSDK::Awake() {
    crossPromo = &Owner().AddComponent<CrossPromo::CrossPromoManager>();
    advertisement = &Owner().AddComponent<Advertisement::AdvertisementManager>();
    analytics = &Owner().AddComponent<Analytics::AnalyticsManager>();
    purchasing = std::make_unique<Purchasing::PurchasingManager>();
    instance = this;
    advertisement.Get()->Initialize();
    analytics.Get()->Initialize();
}

void VantorSDK::OnDestroy() {
    // Another instance may have taken over the static reference since, so it is cleared only while
    // it still points here.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Vantor::NimboSDK

ENGINE_REGISTER(Vantor::NimboSDK::VantorSDK) {}
ENGINE_REGISTER(Vantor::NimboSDK::Analytics::AnalyticsManager) {}
ENGINE_REGISTER(Vantor::NimboSDK::CrossPromo::CrossPromoManager) {}
