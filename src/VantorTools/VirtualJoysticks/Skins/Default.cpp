#include "VantorTools/VirtualJoysticks/Skins/Default.h"

#include "VantorTools/VirtualJoysticks/Skins/SkinDisplay.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::VirtualJoysticks::Skins {

void Default::OnInitialize() { SkinDisplay::SetAlpha(displaySequence, mainCanvasGroup, 0.0f); }

void Default::OnActivate() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    SkinDisplay::SetAlpha(displaySequence, mainCanvasGroup, 1.0f);
    const SkinDisplay::Sizes sizes = SkinDisplay::Measure(*joystick, centerRectTransfrom.Get(), stickFactorRadius);
    float baseSize = sizes.travel;
    if (limitType == LimitTypes::EdgeOut) baseSize = sizes.travel + sizes.knob;
    if (limitType == LimitTypes::EdgeIn) baseSize = sizes.travel - sizes.knob;
    SkinDisplay::SetSquareSize(centerRectTransfrom, baseSize);
    SkinDisplay::SetSquareSize(stickRectTransfrom, sizes.knob);
    if (SkinDisplay::ShownOnlyWhileTouched(*joystick)) SkinDisplay::SetAlpha(displaySequence, mainCanvasGroup, 0.0f);
}

void Default::OnDown() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (joystick && SkinDisplay::ShownOnlyWhileTouched(*joystick)) {
        SkinDisplay::Fade(displaySequence, mainCanvasGroup, 1.0f, displayAnimationDuration);
    }
}

void Default::OnUp() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (joystick && SkinDisplay::ShownOnlyWhileTouched(*joystick)) {
        SkinDisplay::Fade(displaySequence, mainCanvasGroup, 0.0f, displayAnimationDuration);
    }
}

void Default::OnUpdate() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    const Engine::Vector2 start = joystick->StartPosition();
    const Engine::Vector2 current = joystick->CurrentPosition();
    if (Engine::RectTransform* base = centerRectTransfrom.Get()) base->SetPosition({start.x, start.y, 0.0f});
    if (Engine::RectTransform* knob = stickRectTransfrom.Get()) knob->SetPosition({current.x, current.y, 0.0f});
}

void Default::OnDeactivate() { SkinDisplay::SetAlpha(displaySequence, mainCanvasGroup, 0.0f); }

Engine::RectTransform* Default::InitialPosition() { return rootRectTransfrom.Get(); }

void Default::OnDestroy() { displaySequence.Kill(); }

}  // namespace VantorTools::VirtualJoysticks::Skins

ENGINE_REGISTER_ENUM(VantorTools::VirtualJoysticks::Skins::Default::LimitTypes, {"Center", 0}, {"EdgeOut", 1},
                     {"EdgeIn", 2})

ENGINE_REGISTER(VantorTools::VirtualJoysticks::Skins::Default) {
    using D = VantorTools::VirtualJoysticks::Skins::Default;
    type.Base<VantorTools::VirtualJoysticks::Skin>();
    type.Field("stickFactorRadius", &D::stickFactorRadius).Attr("Range", {{"min", 0.0}, {"max", 1.0}});
    type.Field("mainCanvasGroup", &D::mainCanvasGroup);
    type.Field("rootRectTransfrom", &D::rootRectTransfrom);
    type.Field("centerRectTransfrom", &D::centerRectTransfrom);
    type.Field("stickRectTransfrom", &D::stickRectTransfrom);
    type.Field("limitType", &D::limitType);
    type.Field("displayAnimationDuration", &D::displayAnimationDuration);
}
