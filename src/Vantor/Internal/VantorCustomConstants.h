#pragma once
// Tuning of the ad bridge (resource "VantorConstants").
#include <cstdint>

#include "engine/Assets/Asset.h"

namespace Vantor::Internal {

class VantorCustomConstants final : public Engine::Asset {
public:
    std::int32_t InterstitialDelay = 30;  // seconds between the end of an ad and the next interstitial
    std::int32_t BannerHeight = 168;      // pixels
};

}  // namespace Vantor::Internal
