/*
 * Ties a skin to the joystick that drives it and exposes that link to reflection; the drawing
 * itself is left to derived skins.
 */
#include "VantorTools/VirtualJoysticks/Skin.h"

#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::VirtualJoysticks {

void Skin::Initialize(VirtualJoystick& owner) {
    // Stored first so that an OnInitialize override can already reach its joystick.
    virtualJoystick = &owner;
    OnInitialize();
}

}  // namespace VantorTools::VirtualJoysticks

ENGINE_REGISTER(VantorTools::VirtualJoysticks::Skin) {
    type.Field("virtualJoystick", &VantorTools::VirtualJoysticks::Skin::virtualJoystick);
}
