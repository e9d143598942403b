#pragma once
// The publisher's configuration of the game (resource "VantorSettings"): who made it, its state, the keys
// of the outside services per platform and the ad network adapter to use (none in the shipped build).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Reflection/Reflectable.h"

namespace Vantor::Internal {

class VantorSettings final : public Engine::Asset {
public:
    enum class GameState : std::int32_t { SL = 1, Live = 2, Killed = 3 };

    // The keys of one platform.
    struct PlatformKeys {
        std::string analyticsGameKey;
        std::string analyticsSecretKey;
        std::string attributionAppKey;
        std::string attributionAppId;
    };

    std::string studioName;
    std::string gameName;
    std::int32_t gameState = static_cast<std::int32_t>(GameState::SL);
    PlatformKeys iOs;
    PlatformKeys android;
    std::vector<std::string> socialAppIds;
    // The registered adapter's name; empty: no ad network.
    std::string advertisementAdapter;

    const PlatformKeys& KeysOf(bool isAndroid) const { return isAndroid ? android : iOs; }
    // "SL", "Live", "Killed", or the number.
    static std::string GameStateName(std::int32_t state);
};

}  // namespace Vantor::Internal
