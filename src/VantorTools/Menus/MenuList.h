#pragma once
// The game's screens, as the menu manager names them. The screens are the game's classes: the toolkit only
// names them here, and the typed accessors and the fields' registration live with the screens.
#include <string>
#include <vector>

#include "engine/Core/Ref.h"

namespace Menus {
class ControlTutoMenu;
class FinishMenu;
class InGameMenu;
class LoseMenu;
class WinMenu;
}  // namespace Menus

namespace VantorTools::Menus {

struct MenuList {
    Engine::Ref<::Menus::ControlTutoMenu> controlTutoMenu;
    Engine::Ref<::Menus::FinishMenu> finishMenu;
    Engine::Ref<::Menus::InGameMenu> inGameMenu;
    Engine::Ref<::Menus::LoseMenu> loseMenu;
    Engine::Ref<::Menus::WinMenu> winMenu;

    ::Menus::ControlTutoMenu* ControlTutoMenu() const;
    ::Menus::FinishMenu* FinishMenu() const;
    ::Menus::InGameMenu* InGameMenu() const;
    ::Menus::LoseMenu* LoseMenu() const;
    ::Menus::WinMenu* WinMenu() const;

    // The names of the screens that were not set, in field order.
    std::vector<std::string> MissingScreens() const;
};

}  // namespace VantorTools::Menus
