/*
 * Keeps an on/off flag and mirrors it in a graphic's alpha, with clicks and code both passing
 * through SetIsOn when listeners should hear of it.
 */
#include "engine/UI/Toggle.h"

#include "engine/Reflection/Registration.h"

namespace Engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    // Only the alpha changes: the tint keeps its colour and the graphic stays enabled.
    if (Graphic* graphic = m_graphic.Get()) graphic->SetTint(graphic->Tint().WithAlpha(m_isOn ? 1.0f : 0.0f));
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on) return;
    // Stored and shown first, so a listener that reads IsOn() gets the new value.
    SetIsOnWithoutNotify(on);
    m_onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Toggle) {
    type.Base<Engine::Selectable>();
    type.Field("m_isOn", &Engine::Toggle::m_isOn);
    type.Field("m_graphic", &Engine::Toggle::m_graphic);
    type.Field("m_onValueChanged", &Engine::Toggle::m_onValueChanged);
    type.Method("SetIsOn", &Engine::Toggle::SetIsOn, {"on"});
}
