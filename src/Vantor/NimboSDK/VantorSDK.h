#pragma once
// The publisher SDK's entry point, a component of the main scene: on creation it puts its managers on its
// own scene object and starts the advertisement and analytics managers.
#include <memory>

#include "Vantor/NimboSDK/Advertisement/AdvertisementManager.h"
#include "Vantor/NimboSDK/Analytics/AnalyticsManager.h"
#include "Vantor/NimboSDK/CrossPromo/CrossPromoManager.h"
#include "Vantor/NimboSDK/Purchasing/PurchasingManager.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Vantor::NimboSDK {

class VantorSDK final : public Engine::Component {
public:
    // Before the scene's ordinary components, so that they find the managers in their own creation step.
    static constexpr int ExecutionOrder = -900;

    static VantorSDK* Instance() { return instance.Get(); }
    static ::Vantor::NimboSDK::Advertisement::AdvertisementManager* Advertisement() { return advertisement.Get(); }
    static ::Vantor::NimboSDK::Analytics::AnalyticsManager* Analytics() { return analytics.Get(); }
    static ::Vantor::NimboSDK::CrossPromo::CrossPromoManager* CrossPromo() { return crossPromo.Get(); }
    static ::Vantor::NimboSDK::Purchasing::PurchasingManager* Purchasing() { return purchasing.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<VantorSDK> instance;
    static inline Engine::Ref<::Vantor::NimboSDK::Advertisement::AdvertisementManager> advertisement;
    static inline Engine::Ref<::Vantor::NimboSDK::Analytics::AnalyticsManager> analytics;
    static inline Engine::Ref<::Vantor::NimboSDK::CrossPromo::CrossPromoManager> crossPromo;
    static inline std::unique_ptr<::Vantor::NimboSDK::Purchasing::PurchasingManager> purchasing;
};

}  // namespace Vantor::NimboSDK
