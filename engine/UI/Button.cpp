/*
 * Sends pointer clicks and direct Click calls down one path to onClick, so both obey the same
 * active, enabled and interactable checks.
 */
#include "engine/UI/Button.h"

#include "engine/Reflection/Registration.h"

namespace Engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine

ENGINE_REGISTER(Engine::Button) {
    type.Base<Engine::Selectable>();
    type.Field("m_onClick", &Engine::Button::m_onClick);
    type.Method("Click", &Engine::Button::Click);
}
