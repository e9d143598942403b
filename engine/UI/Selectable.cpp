/*
 * Works out one visible state from the pointer flags, the selection flag and interactability, and
 * tints the target graphic to match. Each event handler changes its flags and calls RefreshState,
 * which writes a tint only when the state differs from the one last shown. Clearing m_stateShown
 * forces the next refresh through, which is needed whenever the graphic's tint was reset or the
 * graphic replaced. LateUpdate refreshes as well, since a canvas group can change interactability
 * without any event arriving here.
 */
#include "engine/UI/Selectable.h"

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Selectable::Awake() {
    Owner().UseTransform<RectTransform>();
    // A graphic assigned beforehand is kept; the object's own is only the fallback.
    if (!m_targetGraphic) m_targetGraphic = Owner().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // OnDisable left the graphic white, so the tint must be written again even if the state is the
    // same as before.
    m_stateShown = false;
    RefreshState();
}

void Selectable::OnDisable() {
    // Dropping the pointer flags keeps a press that was under way from showing as Pressed after
    // the next enable. The selected flag is kept.
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* graphic = m_targetGraphic.Get(); graphic && m_transition == Transition::ColorTint)
        graphic->SetTint(Color::White());
    m_stateShown = false;
}

void Selectable::LateUpdate() { RefreshState(); }

RectTransform& Selectable::GetRectTransform() const { return Owner().UseTransform<RectTransform>(); }

void Selectable::SetInteractable(bool value) {
    m_interactable = value;
    RefreshState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic gets no more refreshes, so its tint is cleared before it is let go. Passing
    // the same graphic again skips this.
    if (Graphic* old = m_targetGraphic.Get(); old && old != graphic) old->SetTint(Color::White());
    m_targetGraphic = graphic;
    m_stateShown = false;
    RefreshState();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::EffectOn(GetTransform()).interactable; }

// The order of the tests is the precedence. A finger that presses and slides off gives Selected or
// Normal, and Pressed again when it slides back, because the exit leaves m_pointerDown set.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    const SelectionState state = CurrentSelectionState();
    if (m_stateShown && state == m_shownState) return;
    // Recorded before the checks below, so the state counts as shown even with no graphic or no
    // tint transition.
    m_shownState = state;
    m_stateShown = true;
    Graphic* graphic = m_targetGraphic.Get();
    if (!graphic || m_transition != Transition::ColorTint) return;
    Color tint = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal: tint = m_colors.normalColor; break;
        case SelectionState::Highlighted: tint = m_colors.highlightedColor; break;
        case SelectionState::Pressed: tint = m_colors.pressedColor; break;
        case SelectionState::Selected: tint = m_colors.selectedColor; break;
        case SelectionState::Disabled: tint = m_colors.disabledColor; break;
    }
    const float k = m_colors.colorMultiplier;
    // The multiplier scales alpha too: at 0.5 a white normal colour becomes 0.5 in all four
    // channels.
    graphic->SetTint(Color(tint.r * k, tint.g * k, tint.b * k, tint.a * k));
}

void Selectable::OnPointerDown(const PointerEventData&) {
    m_pointerDown = true;
    // A press counts as inside by itself, so Pressed does not depend on an enter event having come
    // first.
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // The inside flag stays, so a release over an unselected widget goes to Highlighted until the
    // exit event.
    m_pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_pointerInside = false;
    RefreshState();
}

void Selectable::OnSelect() {
    m_selected = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    m_selected = false;
    RefreshState();
}

}  // namespace Engine

// The numbers must match the order of the enumerators in Transition.
ENGINE_REGISTER_ENUM(Engine::Selectable::Transition, {"None", 0}, {"ColorTint", 1})

ENGINE_REGISTER(Engine::ColorBlock) {
    type.Field("normalColor", &Engine::ColorBlock::normalColor);
    type.Field("highlightedColor", &Engine::ColorBlock::highlightedColor);
    type.Field("pressedColor", &Engine::ColorBlock::pressedColor);
    type.Field("selectedColor", &Engine::ColorBlock::selectedColor);
    type.Field("disabledColor", &Engine::ColorBlock::disabledColor);
    type.Field("colorMultiplier", &Engine::ColorBlock::colorMultiplier);
}

ENGINE_REGISTER(Engine::Selectable) {
    type.Field("m_interactable", &Engine::Selectable::m_interactable);
    type.Field("m_targetGraphic", &Engine::Selectable::m_targetGraphic);
    type.Field("m_transition", &Engine::Selectable::m_transition);
    type.Field("m_colors", &Engine::Selectable::m_colors);
}
