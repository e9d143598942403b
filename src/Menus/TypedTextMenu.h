#pragma once
// What the win and lose screens share: a label typed out letter by letter on real time after the show has
// ended, then a button shown after a delay. The game gives the button its haptic (Quarro::ScreenHaptics).
#include <functional>
#include <string>

#include "VantorTools/Menus/Menu.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"

namespace Menus {

class TypedTextMenu : public VantorTools::Menus::Menu {
protected:
    // Captures the label's text into `initialText`, empties the label and hides the button. A typing still
    // running from an earlier show is stopped first and the label given its whole text back, so the
    // capture never takes half a text.
    void PrepareTyping(Engine::Label* label, Engine::Button* button, std::string& initialText);
    // Schedules one delayed call per character over `duration`, then the button after `buttonDelay`.
    void StartTyping(Engine::Label* label, Engine::Button* button, const std::string& text, float duration,
                     float buttonDelay);
    // `what` names the button in the warning given when the screen has none.
    void AddButtonListener(Engine::Button* button, std::function<void()> action, const Engine::Object* owner,
                           const char* what);

private:
    void ShowButtonAfter(Engine::Button* button, float delay);
};

}  // namespace Menus
