/*
 * Passes open and close requests on to the referenced panel and keeps no open state of its own, so
 * the panel's flag decides what Toggle does.
 */
#include "VantorTools/NimboManager/IntegrationChecker.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager {

void IntegrationChecker::Open() {
    if (auto* panel = checkerPanel.Get()) panel->SetActive(true);
}

void IntegrationChecker::Close() {
    if (auto* panel = checkerPanel.Get()) panel->SetActive(false);
}

void IntegrationChecker::Toggle() { IsOpen() ? Close() : Open(); }

bool IntegrationChecker::IsOpen() const {
    const auto* panel = checkerPanel.Get();
    // Without a panel this is false, so Toggle picks Open, which then does nothing.
    return panel && panel->IsActivated();
}

}  // namespace VantorTools::NimboManager

ENGINE_REGISTER(VantorTools::NimboManager::IntegrationChecker) {
    using C = VantorTools::NimboManager::IntegrationChecker;
    type.Field("checkerPanel", &C::checkerPanel);
    type.Method("Open", &C::Open);
    type.Method("Close", &C::Close);
    type.Method("Toggle", &C::Toggle);
}
