/*
 * Makes the touch settings known to the reflection system by name, with group headers, tooltips
 * and slider ranges. No behaviour lives here: the defaults are the class's member initialisers.
 */
#include "VantorTools/TouchInput/TouchManagerSettings.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::TouchInput::TouchManagerSettings) {
    using S = VantorTools::TouchInput::TouchManagerSettings;
    using Engine::Json;
    // Shared by the two settings that run from 0 to 1; it only describes the bounds, and nothing
    // here clamps a value set from code.
    const Json fraction = {{"min", 0.0}, {"max", 1.0}};
    type.Field("useRectZone", &S::useRectZone).Attr("Header", "Touch screen area");
    type.Field("touchZoneInverse", &S::touchZoneInverse)
        .Attr("Tooltip", "If true the touch in the touch zone are not taken, but the ones outside are");
    type.Field("touchRectArea", &S::touchRectArea)
        .Attr("Tooltip", "The rect zone where touch are taken,(in screen percentage)");
    // A group's header hangs on its first field, so a field put ahead of this one would fall under
    // the previous header.
    type.Field("MaxSimultaneousTouch", &S::MaxSimultaneousTouch).Attr("Header", "Multiple touch");
    type.Field("overrideDoubleTouchMode", &S::overrideDoubleTouchMode);
    type.Field("useTwoFingerTouch", &S::useTwoFingerTouch).Attr("Header", "Interaction mode options");
    type.Field("useMoveType", &S::useMoveType);
    type.Field("moveTypeSensitivity", &S::moveTypeSensitivity).Attr("Range", fraction);
    type.Field("useDragRestriction", &S::useDragRestriction)
        .Attr("Tooltip", "if true a drag will disable the touch up callback");
    type.Field("dragTreshold", &S::dragTreshold)
        .Attr("Range", fraction)
        .Attr("Tooltip",
              "The distance from which a touch move is considered as a drag and not as simple touch,(in screen "
              "percentage)");
    type.Field("TapTreshold", &S::TapTreshold);
    type.Field("swipeMaxDuration", &S::swipeMaxDuration).Attr("Header", "Swipe Options");
    // Carries no fraction range, and its default of 500 lies far outside one.
    type.Field("swipeMinLength", &S::swipeMinLength);
}
