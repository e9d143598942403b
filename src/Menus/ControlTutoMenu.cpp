/*
 * Registers the menu type with its base, adding no fields.
 */
#include "Menus/ControlTutoMenu.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Menus::ControlTutoMenu) { type.Base<VantorTools::Menus::Menu>(); }
