/*
 * Turns the numeric game state into text and registers the settings, with their nested key sets,
 * for reflection.
 */
#include "Vantor/Internal/VantorSettings.h"

#include "engine/Reflection/Registration.h"

namespace Vantor::Internal {

// The state is kept as a plain integer, so it can hold a value outside the enum. Such a value
// falls through the switch and comes back as digits: 2 gives "Live", 7 gives "7".
std::string VantorSettings::GameStateName(std::int32_t state) {
    switch (static_cast<GameState>(state)) {
        case GameState::SL: return "SL";
        case GameState::Live: return "Live";
        case GameState::Killed: return "Killed";
    }
    return std::to_string(state);
}

}  // namespace Vantor::Internal

// Registered as a type of its own because the iOs and android fields below are of this type.
ENGINE_REGISTER(Vantor::Internal::VantorSettings::PlatformKeys) {
    using K = Vantor::Internal::VantorSettings::PlatformKeys;
    type.Field("analyticsGameKey", &K::analyticsGameKey);
    type.Field("analyticsSecretKey", &K::analyticsSecretKey);
    type.Field("attributionAppKey", &K::attributionAppKey);
    type.Field("attributionAppId", &K::attributionAppId);
}

ENGINE_REGISTER(Vantor::Internal::VantorSettings) {
    using S = Vantor::Internal::VantorSettings;
    type.Field("studioName", &S::studioName);
    type.Field("gameName", &S::gameName);
    type.Field("gameState", &S::gameState);
    type.Field("iOs", &S::iOs);
    type.Field("android", &S::android);
    type.Field("socialAppIds", &S::socialAppIds);
    type.Field("advertisementAdapter", &S::advertisementAdapter);
}
