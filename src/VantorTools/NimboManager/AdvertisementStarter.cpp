/*
 * Initializes the current Advertisement instance when this component starts, and does nothing if
 * there is none.
 */
#include "VantorTools/NimboManager/AdvertisementStarter.h"

#include "VantorTools/NimboManager/Advertisement.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager {

void AdvertisementStarter::Start() {
    if (Advertisement* ads = Advertisement::Instance()) ads->Initialize();
}

}  // namespace VantorTools::NimboManager

ENGINE_REGISTER(VantorTools::NimboManager::AdvertisementStarter) {}
