#pragma once
// The game's screens, as the menu manager names them.
#include <string>
#include <vector>

#include "Menus/ControlTutoMenu.h"
#include "Menus/FinishMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus {

struct MenuList {
    Engine::Ref<::Menus::ControlTutoMenu> controlTutoMenu;
    Engine::Ref<::Menus::FinishMenu> finishMenu;
    Engine::Ref<::Menus::InGameMenu> inGameMenu;
    Engine::Ref<::Menus::LoseMenu> loseMenu;
    Engine::Ref<::Menus::WinMenu> winMenu;

    ::Menus::ControlTutoMenu* ControlTutoMenu() const { return controlTutoMenu.Get(); }
    ::Menus::FinishMenu* FinishMenu() const { return finishMenu.Get(); }
    ::Menus::InGameMenu* InGameMenu() const { return inGameMenu.Get(); }
    ::Menus::LoseMenu* LoseMenu() const { return loseMenu.Get(); }
    ::Menus::WinMenu* WinMenu() const { return winMenu.Get(); }

    // The names of the screens that were not set, in field order.
    std::vector<std::string> MissingScreens() const;
};

}  // namespace VantorTools::Menus
