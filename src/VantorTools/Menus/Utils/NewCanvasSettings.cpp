/*
 * Registers the canvas settings with reflection as an asset type, one named field for each stored
 * value.
 */
#include "VantorTools/Menus/Utils/NewCanvasSettings.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::Menus::Utils::NewCanvasSettings) {
    using S = VantorTools::Menus::Utils::NewCanvasSettings;
    type.Base<Engine::Asset>();
    // The name is separate text, so renaming the member leaves the registered name as it was; a
    // new member needs its own line here to be registered.
    type.Field("renderMode", &S::renderMode);
    type.Field("scaleMode", &S::scaleMode);
    type.Field("scaleFactor", &S::scaleFactor);
    type.Field("referenceResolution", &S::referenceResolution);
    type.Field("screenMatchMode", &S::screenMatchMode);
    type.Field("matchWidthOrHeight", &S::matchWidthOrHeight);
    type.Field("physicalUnit", &S::physicalUnit);
    type.Field("fallbackScreenDPI", &S::fallbackScreenDPI);
    type.Field("defaultSpriteDPI", &S::defaultSpriteDPI);
    type.Field("referencePixelsPerUnit", &S::referencePixelsPerUnit);
}
