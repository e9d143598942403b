#pragma once
// A choice among options. A click opens the list: one button per option (a label, and the option's
// image when it has one) in the template rectangle when one is set, else in a panel made below the
// drop-down; a click on an option chooses it, a click anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/Reflection/ListenerList.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Sprite.h"

namespace Engine {

class Label;
class RectTransform;
class SceneObject;

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
};

class Dropdown final : public Selectable, public IPointerClickHandler {
    ENGINE_REFLECTABLE();

public:
    const std::vector<DropdownOption>& Options() const { return m_options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    int Value() const { return m_value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    ListenerList<int>& OnValueChanged() { return m_onValueChanged; }
    // The caption shows the chosen option's text.
    void RefreshShownValue();

    Label* CaptionText() const { return m_captionText.Get(); }
    void SetCaptionText(Label* label);
    RectTransform* Template() const { return m_template.Get(); }
    void SetTemplate(RectTransform* rect) { m_template = rect; }
    float ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(float height) { m_itemHeight = height; }

    void Show();
    void Hide();
    bool IsExpanded() const { return m_expanded; }
    // The option buttons while the list is open, in option order.
    std::vector<SceneObject*> Items() const;

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Choose(int index);
    SceneObject& MakeItem(RectTransform& list, int index);

    std::vector<DropdownOption> m_options;
    int m_value = 0;
    Ref<Label> m_captionText;
    Ref<RectTransform> m_template;
    float m_itemHeight = 100.0f;
    ListenerList<int> m_onValueChanged;

    bool m_expanded = false;
    Ref<SceneObject> m_list;  // made for this opening (none when the template is used)
    Ref<SceneObject> m_blocker;
    std::vector<Ref<SceneObject>> m_items;
};

}  // namespace Engine
