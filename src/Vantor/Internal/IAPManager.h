#pragma once
// The purchase side of the bridge: whether the player bought the removal of ads.
#include <string>

namespace Vantor::Internal {

class IAPManager {
public:
    static constexpr const char* kNoAdsKey = "NoAds";
    const char* NoAdsKey() const { return kNoAdsKey; }

    // The preference int under "NoAds" equals 1. A value of another type reads as 0 and is reported once.
    bool HasNoAds() const;

private:
    mutable bool m_wrongTypeReported = false;
};

}  // namespace Vantor::Internal
