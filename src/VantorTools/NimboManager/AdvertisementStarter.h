#pragma once
// Starts the ad facade when its scene starts, as a shipped game does (the facade itself waits to be told).
#include "engine/Core/Component.h"

namespace VantorTools::NimboManager {

class AdvertisementStarter final : public Engine::Component {
public:
    void Start() override;
};

}  // namespace VantorTools::NimboManager
