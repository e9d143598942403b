#pragma once
// The integration checker: opens and closes its panel. No game flow opens it; a hidden control in the
// corner of the screen does (Toggle), and tools may call Open / Close.
#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/NimboManager/IntegrationCheckers/Panel.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::NimboManager {

class IntegrationChecker final : public Core::DesignPatterns::Singleton<IntegrationChecker> {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<IntegrationCheckers::Panel> checkerPanel;

    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const;
};

}  // namespace VantorTools::NimboManager
