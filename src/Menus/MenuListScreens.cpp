// The menu list's typed side, compiled with the screens it names.
#include "Menus/ControlTutoMenu.h"
#include "Menus/FinishMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/Menus/MenuList.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus {

::Menus::ControlTutoMenu* MenuList::ControlTutoMenu() const { return controlTutoMenu.Get(); }
::Menus::FinishMenu* MenuList::FinishMenu() const { return finishMenu.Get(); }
::Menus::InGameMenu* MenuList::InGameMenu() const { return inGameMenu.Get(); }
::Menus::LoseMenu* MenuList::LoseMenu() const { return loseMenu.Get(); }
::Menus::WinMenu* MenuList::WinMenu() const { return winMenu.Get(); }

}  // namespace VantorTools::Menus

// Makes the list's five menu references known to reflection. They are the same fields the
// accessors above read, so a new screen needs both an accessor and a line here. Reflection knows
// each field by its quoted name, so a renamed one must be matched wherever that name is used.
ENGINE_REGISTER(VantorTools::Menus::MenuList) {
    using L = VantorTools::Menus::MenuList;
    type.Field("controlTutoMenu", &L::controlTutoMenu);
    type.Field("finishMenu", &L::finishMenu);
    type.Field("inGameMenu", &L::inGameMenu);
    type.Field("loseMenu", &L::loseMenu);
    type.Field("winMenu", &L::winMenu);
}
