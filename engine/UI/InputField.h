#pragma once
// A line of text the player edits: a press selects it (it then takes keyboard text from the event system),
// pressing elsewhere or submitting ('\n') ends the edit. Content types keep numbers numbers.
#include <string>
#include <string_view>

#include "engine/Reflection/ListenerList.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Label;

class InputField final : public Selectable, public IPointerClickHandler, public ITextInputHandler {
    ENGINE_REFLECTABLE();

public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    const std::string& Text() const { return m_text; }
    // Raises onValueChanged when the text changes (cut to the character limit).
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return m_focused; }
    // Starts and ends editing through the event system's selection.
    void ActivateInputField();
    void DeactivateInputField();

    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type) { m_contentType = type; }
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }
    Label* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Label* label);
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    ListenerList<std::string>& OnValueChanged() { return m_onValueChanged; }
    ListenerList<std::string>& OnEndEdit() { return m_onEndEdit; }
    ListenerList<std::string>& OnSelected() { return m_onSelect; }
    ListenerList<std::string>& OnDeselected() { return m_onDeselect; }

    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view text) override;
    void OnEnable() override;

private:
    bool Accepts(char32_t c, const std::string& text) const;
    void Refresh();

    std::string m_text;
    Ref<Label> m_textComponent;
    Ref<Graphic> m_placeholder;
    ContentType m_contentType = ContentType::Standard;
    int m_characterLimit = 0;
    ListenerList<std::string> m_onValueChanged;
    ListenerList<std::string> m_onEndEdit;
    ListenerList<std::string> m_onSelect;
    ListenerList<std::string> m_onDeselect;
    bool m_focused = false;
};

}  // namespace Engine
