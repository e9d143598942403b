/*
 * Gives the transition kinds their access to a menu's body and to the manager that runs it. A
 * failed lookup is logged here, so callers only have to test for null.
 */
#include "VantorTools/Menus/Transitions/Transition.h"

#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

Body* Transition::BodyOf(Menu& menu) {
    Body* body = menu.GetBody();
    if (!body) Engine::Log::Error("[Menus] The menu " + menu.ID() + " has no body to animate");
    return body;
}

MenuManager* Transition::ManagerOf(Menu& menu) {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) Engine::Log::Error("[Menus] No menu manager runs the transition of " + menu.ID());
    return manager;
}

void Transition::StopRunning(Menu& menu) {
    // Says nothing when there is no manager, unlike ManagerOf, since there is then no run to stop.
    if (MenuManager* manager = MenuManager::Instance()) manager->StopTransition(menu);
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Transition) { type.Base<Engine::Asset>(); }
