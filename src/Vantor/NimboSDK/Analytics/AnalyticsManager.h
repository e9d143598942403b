#pragma once
// The publisher's analytics on the SDK's scene object; this build sends nothing of its own.
#include "engine/Core/Component.h"

namespace Vantor::NimboSDK::Analytics {

class AnalyticsManager final : public Engine::Component {
public:
    void Initialize() { initialized = true; }
    bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};

}  // namespace Vantor::NimboSDK::Analytics
