#include "VantorTools/Menus/MenuList.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus {

std::vector<std::string> MenuList::MissingScreens() const {
    std::vector<std::string> missing;
    if (!controlTutoMenu) missing.emplace_back("controlTutoMenu");
    if (!finishMenu) missing.emplace_back("finishMenu");
    if (!inGameMenu) missing.emplace_back("inGameMenu");
    if (!loseMenu) missing.emplace_back("loseMenu");
    if (!winMenu) missing.emplace_back("winMenu");
    return missing;
}

}  // namespace VantorTools::Menus

ENGINE_REGISTER(VantorTools::Menus::MenuList) {
    using L = VantorTools::Menus::MenuList;
    type.Field("controlTutoMenu", &L::controlTutoMenu);
    type.Field("finishMenu", &L::finishMenu);
    type.Field("inGameMenu", &L::inGameMenu);
    type.Field("loseMenu", &L::loseMenu);
    type.Field("winMenu", &L::winMenu);
}
