#pragma once
// The game's screens, as the menu manager names them. So far the two whose buttons load levels.
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "engine/Core/Ref.h"

namespace VantorTools::Menus {

struct MenuList {
    Engine::Ref<::Menus::LoseMenu> loseMenu;
    Engine::Ref<::Menus::WinMenu> winMenu;
};

}  // namespace VantorTools::Menus
