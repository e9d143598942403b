#pragma once
// The integration checker's panel: when opened it lists how the publisher SDK and the outside services are
// set up, one cloned line per row; when closed it hands the lines back. Flags read "Yes" or "No"; secret
// keys are never shown, only whether one is configured.
#include "VantorTools/NimboManager/IntegrationCheckers/Info.h"
#include "VantorTools/NimboManager/IntegrationCheckers/Title.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::NimboManager::IntegrationCheckers {

class Panel final : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    static constexpr const char* kSocialName = "SOCIAL";
    static constexpr const char* kAnalyticsName = "ANALYTICS";
    static constexpr const char* kAttributionName = "ATTRIBUTION";

    Engine::Ref<Title> defaultTitle;
    Engine::Ref<Info> defaultInfo;

    bool IsActivated() const { return isActivated; }
    void SetActive(bool value);

private:
    void Fill();

    bool isActivated = false;
};

}  // namespace VantorTools::NimboManager::IntegrationCheckers
