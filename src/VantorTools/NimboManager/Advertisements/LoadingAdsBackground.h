#pragma once
// The overlay shown while an ad runs; its close button lets the player go on before the ad network answers.
#include <functional>

#include "engine/Core/Component.h"

namespace VantorTools::NimboManager::Advertisements {

class LoadingAdsBackground final : public Engine::Component {
public:
    void Activate(std::function<void()> _callback);
    void Deactivate();
    // The close button: the current ad's close action, then the overlay goes.
    void ButtonClose();

private:
    std::function<void()> callback;
};

}  // namespace VantorTools::NimboManager::Advertisements
