#pragma once
// The steering hint shown from when the level is ready until the first touch. It adds nothing to a menu:
// its content is the scene's.
#include "VantorTools/Menus/Menu.h"
#include "engine/Reflection/Reflectable.h"

namespace Menus {

class ControlTutoMenu : public VantorTools::Menus::Menu {
    ENGINE_REFLECTABLE();
};

}  // namespace Menus
