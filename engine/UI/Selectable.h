#pragma once
// Base of the widgets a finger works (buttons, toggles, sliders, input fields, drop-downs): whether it is
// interactable (its own switch and every canvas group above it), and the tint of its target graphic by
// state: normal, highlighted (a finger over it), pressed, selected, disabled.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

class RectTransform;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_REFLECTABLE();

public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // Its own switch and the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return m_pointerDown && m_pointerInside; }

    RectTransform& GetRectTransform() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the tint in step with switches flipped elsewhere (a canvas group going non-interactable).
    void LateUpdate() override;

protected:
    void RefreshState();

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;

private:
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_selected = false;
    SelectionState m_shownState = SelectionState::Normal;
    bool m_stateShown = false;
};

}  // namespace Engine
