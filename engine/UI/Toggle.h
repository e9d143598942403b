#pragma once
// An on/off switch: a click flips it; its graphic (the check mark) shows while it is on.
#include "engine/Reflection/ListenerList.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Toggle final : public Selectable, public IPointerClickHandler {
    ENGINE_REFLECTABLE();

public:
    bool IsOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ListenerList<bool>& OnValueChanged() { return m_onValueChanged; }
    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;

private:
    void ShowGraphic();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    ListenerList<bool> m_onValueChanged;
};

}  // namespace Engine
