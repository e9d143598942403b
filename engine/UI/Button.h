#pragma once
// A clickable widget: a down and an up on it while it is interactable raise onClick.
#include "engine/Reflection/ListenerList.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
    ENGINE_REFLECTABLE();

public:
    ListenerList<>& OnClick() { return m_onClick; }
    // As a finger's click: raises onClick when the button is active, enabled and interactable.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;

private:
    ListenerList<> m_onClick;
};

}  // namespace Engine
