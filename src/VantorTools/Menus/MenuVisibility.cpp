/*
 * Looks up the menu on the same owner at first use and keeps the reference for later calls, and
 * registers the invisible-list flag under the name InInvisibleList.
 */
#include "VantorTools/Menus/MenuVisibility.h"

#include "VantorTools/Menus/Menu.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus {

Menu* MenuVisibility::GetMenu() {
    if (!_menu) _menu = Owner().GetComponent<Menu>();
    return _menu.Get();
}

}  // namespace VantorTools::Menus

ENGINE_REGISTER(VantorTools::Menus::MenuVisibility) {
    type.Field("InInvisibleList", &VantorTools::Menus::MenuVisibility::m_inInvisibleList);
}
