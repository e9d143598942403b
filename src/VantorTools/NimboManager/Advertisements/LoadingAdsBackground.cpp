/*
 * Shows and hides the loading overlay by switching its scene object, and holds the callback that
 * the close button runs.
 */
#include "VantorTools/NimboManager/Advertisements/LoadingAdsBackground.h"

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager::Advertisements {

void LoadingAdsBackground::Activate(std::function<void()> _callback) {
    Owner().SetActive(true);
    callback = std::move(_callback);
}

void LoadingAdsBackground::Deactivate() {
    Owner().SetActive(false);
    callback = nullptr;
}

void LoadingAdsBackground::ButtonClose() {
    // Moved to a local first, so a callback that leads to Activate or Deactivate does not destroy
    // itself while running.
    if (auto close = std::move(callback)) close();
    Deactivate();
}

}  // namespace VantorTools::NimboManager::Advertisements

ENGINE_REGISTER(VantorTools::NimboManager::Advertisements::LoadingAdsBackground) {
    type.Method("ButtonClose", &VantorTools::NimboManager::Advertisements::LoadingAdsBackground::ButtonClose);
}
