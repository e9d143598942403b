#pragma once
// The game's screens, as the menu manager names them. The control tutorial, in-game and finish screens are
// held as plain menus until their own classes exist.
#include <string>
#include <vector>

#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/Menus/Menu.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus {

struct MenuList {
    Engine::Ref<Menu> controlTutoMenu;
    Engine::Ref<Menu> finishMenu;
    Engine::Ref<Menu> inGameMenu;
    Engine::Ref<::Menus::LoseMenu> loseMenu;
    Engine::Ref<::Menus::WinMenu> winMenu;

    Menu* ControlTutoMenu() const { return controlTutoMenu.Get(); }
    Menu* FinishMenu() const { return finishMenu.Get(); }
    Menu* InGameMenu() const { return inGameMenu.Get(); }
    ::Menus::LoseMenu* LoseMenu() const { return loseMenu.Get(); }
    ::Menus::WinMenu* WinMenu() const { return winMenu.Get(); }

    // The names of the screens that were not set, in field order.
    std::vector<std::string> MissingScreens() const;
};

}  // namespace VantorTools::Menus
