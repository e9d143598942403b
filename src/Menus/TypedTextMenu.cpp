/*
 * Types a label's text with one delayed call per character, then shows a button. The calls are
 * targeted at the menu itself, which is how PrepareTyping finds and kills those left from an
 * earlier show.
 */
#include "Menus/TypedTextMenu.h"

#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Tween/Tweens.h"

namespace Menus {

namespace {

// UTF-8 text cut into its characters, so that no letter is ever shown half-written.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        // Steps past the first byte, then past continuation bytes (10xxxxxx), so "é" (C3 A9) makes
        // one entry.
        std::size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0u) == 0x80u) ++next;
        characters.push_back(text.substr(at, next - at));
        at = next;
    }
    return characters;
}

}  // namespace

void TypedTextMenu::PrepareTyping(Engine::Label* label, Engine::Button* button, std::string& initialText) {
    if (Engine::Tweens::IsTweening(*this)) {
        Engine::Tweens::Kill(*this);
        if (label) label->SetText(initialText);
    }
    // Without a label the captured text is empty, and StartTyping then goes straight to the
    // button.
    initialText = label ? label->Text() : std::string();
    if (label) label->SetText("");
    if (button) button->Owner().SetActive(false);
}

void TypedTextMenu::StartTyping(Engine::Label* label, Engine::Button* button, const std::string& text, float duration,
                                float buttonDelay) {
    const std::vector<std::string> characters = Characters(text);
    // With nothing to type the button still gets its call, and the division below never meets a
    // zero count.
    if (characters.empty() || !label) {
        ShowButtonAfter(button, buttonDelay);
        return;
    }
    // Four characters over 1 second give a step of 0.25, so they appear at 0, 0.25, 0.5 and 0.75.
    const float step = duration / static_cast<float>(characters.size());
    // The calls run later, so they hold Refs and check them again instead of keeping raw pointers.
    Engine::Ref<Engine::Label> typed(label);
    Engine::Ref<Engine::Button> shown(button);
    Engine::Ref<TypedTextMenu> self(this);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool last = i + 1 == characters.size();
        Engine::Tweens::DelayedCall(
            static_cast<float>(i) * step,
            [typed, shown, self, last, buttonDelay, character = characters[i]] {
                // Appends to what the label shows at that moment, so other code must not write the
                // label while typing runs.
                if (Engine::Label* live = typed.Get()) live->SetText(live->Text() + character);
                // The button's delay counts from the last character, not from the start of typing.
                if (last && self) self->ShowButtonAfter(shown.Get(), buttonDelay);
            },
            true)
            .SetTarget(*this);
    }
}

void TypedTextMenu::ShowButtonAfter(Engine::Button* button, float delay) {
    if (!button) return;
    Engine::Ref<Engine::Button> shown(button);
    Engine::Tweens::DelayedCall(
        delay,
        [shown] {
            if (Engine::Button* live = shown.Get()) live->Owner().SetActive(true);
        },
        true)
        .SetTarget(*this);
}

void TypedTextMenu::AddButtonListener(Engine::Button* button, std::function<void()> action, const Engine::Object* owner,
                                      const char* what) {
    if (!button) {
        Engine::Log::Warning(std::string("[Menus] ") + ID() + " has no " + what + " button: its listener is not added");
        return;
    }
    button->OnClick().AddListener(std::move(action), owner);
}

}  // namespace Menus
