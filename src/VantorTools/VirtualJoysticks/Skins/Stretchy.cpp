/*
 * Shows the stick's deflection by stretching and turning the knob instead of moving it. OnActivate
 * derives the stretch factor and sizes both parts alike; OnUpdate then reads the start position,
 * magnitude and direction from the joystick each frame. A stickFactorRadius changed later takes
 * effect only at the next activation.
 */
#include "VantorTools/VirtualJoysticks/Skins/Stretchy.h"

#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Math/Quaternion.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::VirtualJoysticks::Skins {

void Stretchy::OnActivate() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    SetAlpha(1.0f);
    // A zero factor would stretch without bound; the knob then keeps its size.
    scaleFactor = stickFactorRadius > 0.0f ? 1.0f / stickFactorRadius : 0.0f;
    const Sizes sizes = Measure(*joystick);
    SetSquareSize(centerRectTransfrom, sizes.knob);
    SetSquareSize(stickRectTransfrom, sizes.knob);
    if (ShownOnlyWhileTouched(*joystick)) SetAlpha(0.0f);
}

void Stretchy::OnUpdate() {
    VirtualJoystick* joystick = virtualJoystick.Get();
    if (!joystick) return;
    const Engine::Vector3 start{joystick->StartPosition(), 0.0f};
    if (Engine::RectTransform* base = centerRectTransfrom.Get()) base->SetPosition(start);
    Engine::RectTransform* knob = stickRectTransfrom.Get();
    if (!knob) return;
    // The knob stays at the start position; only its length and rotation follow the finger.
    knob->SetPosition(start);
    // With stickFactorRadius 0.5 the factor is 2, so the Y scale runs from 1 at rest through 2 at
    // half deflection to 3 at full.
    knob->SetLocalScale({1.0f, 1.0f + scaleFactor * joystick->InputMagnitude(), 1.0f});
    const Engine::Vector2 direction = joystick->InputNormalized();
    // A zero vector has no direction to rotate towards, so a stick at rest gets the identity
    // rotation.
    knob->SetRotation(direction == Engine::Vector2(0.0f, 0.0f)
                          ? Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)
                          : Engine::Quaternions::FromToRotation(Engine::Vectors::Up, {direction, 0.0f}));
}

}  // namespace VantorTools::VirtualJoysticks::Skins

ENGINE_REGISTER_ENUM(VantorTools::VirtualJoysticks::Skins::Stretchy::LimitTypes, {"Center", 0}, {"EdgeOut", 1},
                     {"EdgeIn", 2})

ENGINE_REGISTER(VantorTools::VirtualJoysticks::Skins::Stretchy) {
    using S = VantorTools::VirtualJoysticks::Skins::Stretchy;
    // The base named here is Skin, so SkinDisplay's fields are registered again below; scaleFactor
    // is left out because OnActivate recomputes it.
    type.Base<VantorTools::VirtualJoysticks::Skin>();
    type.Field("stickFactorRadius", &S::stickFactorRadius).Attr("Range", {{"min", 0.0}, {"max", 1.0}});
    type.Field("mainCanvasGroup", &S::mainCanvasGroup);
    type.Field("rootRectTransfrom", &S::rootRectTransfrom);
    type.Field("centerRectTransfrom", &S::centerRectTransfrom);
    type.Field("stickRectTransfrom", &S::stickRectTransfrom);
    type.Field("displayAnimationDuration", &S::displayAnimationDuration);
}
