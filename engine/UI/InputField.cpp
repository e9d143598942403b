/*
 * Holds the text of an edited field and keeps its label and placeholder in step with it. Focus
 * follows the event system's selection: a click asks for it, then OnSelect and OnDeselect set
 * m_focused and tell the listeners. Typed text is ignored unless the field is focused; it is
 * filtered character by character and stored through SetText, so code and keyboard share one path
 * for the limit, the refresh and the change event.
 */
#include "engine/UI/InputField.h"

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/Utf8.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Label.h"

namespace Engine {

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::Refresh() {
    if (Label* label = m_textComponent.Get()) label->SetText(m_text);
    if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_text.empty());
}

void InputField::SetTextComponent(Label* label) {
    m_textComponent = label;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    Refresh();
}

void InputField::SetTextWithoutNotify(std::string text) {
    // The limit counts characters, not bytes: with a limit of 2, "aéb" is cut at byte 3, after the
    // é, so no character is split. Zero or less means no limit. The content type is not applied
    // here.
    if (m_characterLimit > 0 && Utf8::Count(text) > static_cast<std::size_t>(m_characterLimit)) {
        std::size_t at = 0;
        for (int i = 0; i < m_characterLimit; ++i) Utf8::Next(text, at);
        text.resize(at);
    }
    m_text = std::move(text);
    Refresh();
}

void InputField::SetText(std::string text) {
    const std::string before = m_text;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" raises nothing.
    if (m_text != before) m_onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&Owner());
}

void InputField::DeactivateInputField() {
    EventSystem* events = EventSystem::Current();
    // Clearing the selection is the usual way out; a field focused without being the selected
    // object ends its edit directly.
    if (events && events->CurrentSelected() == &Owner()) events->SetSelected(nullptr);
    else if (m_focused) OnDeselect();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_onSelect.Invoke(m_text);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!m_focused) return;
    // Cleared before the listeners run, so one that deactivates the field again does not end the
    // edit twice.
    m_focused = false;
    m_onEndEdit.Invoke(m_text);
    m_onDeselect.Invoke(m_text);
}

bool InputField::Accepts(char32_t c, const std::string& text) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (m_contentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber:
            if (c >= '0' && c <= '9') return true;
            return c == '-' && text.empty();
        case ContentType::DecimalNumber:
            if (c >= '0' && c <= '9') return true;
            // Tested against the text built so far, so a minus fits only at the start and a second
            // point is dropped: "-1.5.2" becomes "-1.52".
            if (c == '-') return text.empty();
            return c == '.' && text.find('.') == std::string::npos;
    }
    return false;
}

void InputField::OnTextInput(std::string_view typed) {
    if (!m_focused || !IsInteractable()) return;
    // Edits gather in a copy, so a whole chunk raises at most one change event.
    std::string text = m_text;
    bool submit = false;
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = Utf8::Next(typed, at);
        if (c == '\b') {
            text.resize(Utf8::Previous(text, text.size()));
        } else if (c == '\n' || c == '\r') {
            submit = true;
            break;
        } else if (Accepts(c, text) &&
                   (m_characterLimit <= 0 || Utf8::Count(text) < static_cast<std::size_t>(m_characterLimit))) {
            Utf8::Append(text, c);
        }
    }
    SetText(std::move(text));
    // Comes after SetText, so the end-of-edit listeners get the text just typed.
    if (submit) DeactivateInputField();
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::InputField::ContentType, {"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2})

ENGINE_REGISTER(Engine::InputField) {
    type.Base<Engine::Selectable>();
    type.Field("m_text", &Engine::InputField::m_text);
    type.Field("m_textComponent", &Engine::InputField::m_textComponent);
    type.Field("m_placeholder", &Engine::InputField::m_placeholder);
    type.Field("m_contentType", &Engine::InputField::m_contentType);
    type.Field("m_characterLimit", &Engine::InputField::m_characterLimit);
    type.Field("m_onValueChanged", &Engine::InputField::m_onValueChanged);
    type.Field("m_onEndEdit", &Engine::InputField::m_onEndEdit);
    type.Field("m_onSelect", &Engine::InputField::m_onSelect);
    type.Field("m_onDeselect", &Engine::InputField::m_onDeselect);
    type.Method("SetText", &Engine::InputField::SetText, {"text"});
}
