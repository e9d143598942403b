#pragma once
// The publisher SDK's internal side, set up on first use in each runtime: the configuration resources
// ("VantorSettings", "IAPConfiguration", "VantorConstants"), the ad dispatcher over the configured adapter,
// the publisher's analytics and the purchase manager. A missing or unreadable resource is reported once,
// by name, and defaults stand in.
//
// Adapters join a table by name (VantorInternal::RegisterAdapter); "VantorSettings" picks one with its
// "advertisementAdapter" field. The shipped configuration names none.
#include <functional>
#include <memory>
#include <string>

#include "Vantor/Internal/AdvertisementBase.h"

namespace Vantor::Internal {

class VantorSettings;
class IAPConfiguration;
class VantorCustomConstants;
class IAPManager;
namespace Advertisement {
class AdvertisementManager;
}
namespace Analytics {
class AnalyticsManager;
}

// Opaque: nothing of it is used in this build.
class CrossPromoManager {};

class VantorInternal {
public:
    using AdapterFactory = std::function<std::unique_ptr<AdvertisementBase>()>;

    static const Vantor::Internal::IAPConfiguration* IAPConfiguration();
    static const VantorSettings* ConfigurationObject();
    static Vantor::Internal::Advertisement::AdvertisementManager& Advertisement();
    static Vantor::Internal::Analytics::AnalyticsManager& Analytics();
    static Vantor::Internal::CrossPromoManager& CrossPromo();
    static const VantorCustomConstants& ConfigurationConstants();
    static IAPManager& PurchasingManager();

    // The clock of ad pacing, in Unix seconds; tests of pacing put their own in for the current runtime.
    static double Now();
    static void SetClock(std::function<double()> clock);

    // Adds an adapter under `name`; false when the name is taken.
    static bool RegisterAdapter(const std::string& name, AdapterFactory factory);
};

}  // namespace Vantor::Internal
