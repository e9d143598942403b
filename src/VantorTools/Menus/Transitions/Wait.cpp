/*
 * Delays a menu's show or hide by running a coroutine on the menu's manager, and calls back at
 * once when the menu has no manager.
 */
#include "VantorTools/Menus/Transitions/Wait.h"

#include "VantorTools/Menus/MenuManager.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

Engine::Routine Wait::WaitRoutine(float seconds, Action callback) {
    co_await Engine::WaitForSeconds{seconds};
    if (callback) callback();
}

void Wait::Play(Menu& menu, Action callback) {
    MenuManager* manager = ManagerOf(menu);
    if (!manager) {
        if (callback) callback();
        return;
    }
    // The duration is copied in here, so a later SetDuration leaves a running pause alone.
    manager->PlayTransition(menu, WaitRoutine(duration, std::move(callback)));
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Wait) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("duration", &VantorTools::Menus::Transitions::Wait::duration);
}
