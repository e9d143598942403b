/*
 * Ties a text input to a field's JSON value. Load() keeps the value it finds in link, Tick()
 * copies the current value into the input while nobody types, and the end of an edit sends the
 * text through the parser that fits link's type. Text that fails to parse is dropped, and a later
 * Tick() can put the field's value back once the input is deselected.
 */
#include "VantorTools/Talvex/InputFieldAgent.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/Reflection/Registration.h"

namespace VantorTools::Talvex {

namespace {
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars takes a minus sign but no plus, so "+7" has to lose its sign first to read
    // as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early counts as failure: "1.5" ends at the point and is refused, not cut to 1.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::string trimmed(Trimmed(text));
    if (trimmed.empty()) return std::nullopt;
    char* end = nullptr;
    // std::strtof sets errno but does not clear it, so an old ERANGE would reject good text.
    errno = 0;
    const float value = std::strtof(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

void InputFieldAgent::Awake() {
    if (!input) return;
    input->OnEndEdit().AddListener([this](std::string) { InputEdit(); }, this);
    input->OnSelected().AddListener([this](std::string) { Select(); }, this);
    input->OnDeselected().AddListener([this](std::string) { Deselect(); }, this);
}

void InputFieldAgent::Load() {
    Agent::Load();
    link = Value();
}

void InputFieldAgent::Tick() {
    if (Valid() && !selected && input) {
        std::string text = Text(Value());
        if (input->Text() != text) input->SetTextWithoutNotify(std::move(text));
    }
    Agent::Tick();
}

void InputFieldAgent::InputEdit() {
    if (!input) return;
    const std::string& text = input->Text();
    if (link.is_number_integer()) {
        if (auto parsed = ParseInt(text)) Edit(*parsed);
    } else if (link.is_number_float()) {
        if (auto parsed = ParseFloat(text)) Edit(static_cast<double>(*parsed));
    } else if (link.is_string()) {
        Edit(text);
    }
}

void InputFieldAgent::Select() { selected = true; }

void InputFieldAgent::Deselect() { selected = false; }

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::InputFieldAgent) {
    using I = VantorTools::Talvex::InputFieldAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("input", &I::input);
}
