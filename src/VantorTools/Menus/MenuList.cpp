/*
 * Reports the menu list's fields whose reference is not live. Each field has its own check, so a
 * new screen must be added here too.
 */
#include "VantorTools/Menus/MenuList.h"

namespace VantorTools::Menus {

std::vector<std::string> MenuList::MissingScreens() const {
    std::vector<std::string> missing;
    if (!controlTutoMenu.IsLive()) missing.emplace_back("controlTutoMenu");
    if (!finishMenu.IsLive()) missing.emplace_back("finishMenu");
    if (!inGameMenu.IsLive()) missing.emplace_back("inGameMenu");
    if (!loseMenu.IsLive()) missing.emplace_back("loseMenu");
    if (!winMenu.IsLive()) missing.emplace_back("winMenu");
    return missing;
}

}  // namespace VantorTools::Menus
