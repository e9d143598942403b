/*
 * Sizes the base and knob when the joystick is activated, then places them each frame from the
 * joystick's start and current positions. Sizes are not recomputed in between, so a changed limit
 * type or radius shows only after the next activation. Fading and measuring come from SkinDisplay.
 */
#include "VantorTools/VirtualJoysticks/Skins/Default.h"

#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::VirtualJoysticks::Skins {

void Default::OnActivate() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    SetAlpha(1.0f);
    const Sizes sizes = Measure(*joystick);
    float baseSize = sizes.travel;
    // Both sizes are diameters. With travel 126 and knob 63 the base is 126 for Center, 189 for
    // EdgeOut and 63 for EdgeIn: at full travel the knob's centre, outer edge or inner edge meets
    // the rim.
    if (limitType == LimitTypes::EdgeOut) baseSize = sizes.travel + sizes.knob;
    if (limitType == LimitTypes::EdgeIn) baseSize = sizes.travel - sizes.knob;
    SetSquareSize(centerRectTransfrom, baseSize);
    SetSquareSize(stickRectTransfrom, sizes.knob);
    // Default and Follow sticks start hidden and wait for OnDown to fade them in; Fixed and Reset
    // stay visible.
    if (ShownOnlyWhileTouched(*joystick)) SetAlpha(0.0f);
}

void Default::OnUpdate() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    const Engine::Vector2 start = joystick->StartPosition();
    const Engine::Vector2 current = joystick->CurrentPosition();
    if (Engine::RectTransform* base = centerRectTransfrom.Get()) base->SetPosition({start.x, start.y, 0.0f});
    if (Engine::RectTransform* knob = stickRectTransfrom.Get()) knob->SetPosition({current.x, current.y, 0.0f});
}

}  // namespace VantorTools::VirtualJoysticks::Skins

ENGINE_REGISTER_ENUM(VantorTools::VirtualJoysticks::Skins::Default::LimitTypes, {"Center", 0}, {"EdgeOut", 1},
                     {"EdgeIn", 2})

ENGINE_REGISTER(VantorTools::VirtualJoysticks::Skins::Default) {
    using D = VantorTools::VirtualJoysticks::Skins::Default;
    // The registered base is Skin, not SkinDisplay, so the fields inherited from SkinDisplay have
    // to be listed here.
    type.Base<VantorTools::VirtualJoysticks::Skin>();
    type.Field("stickFactorRadius", &D::stickFactorRadius).Attr("Range", {{"min", 0.0}, {"max", 1.0}});
    type.Field("mainCanvasGroup", &D::mainCanvasGroup);
    type.Field("rootRectTransfrom", &D::rootRectTransfrom);
    type.Field("centerRectTransfrom", &D::centerRectTransfrom);
    type.Field("stickRectTransfrom", &D::stickRectTransfrom);
    type.Field("limitType", &D::limitType);
    type.Field("displayAnimationDuration", &D::displayAnimationDuration);
}
