#pragma once
// The win screen: types its success text out letter by letter, then shows the next button.
#include <functional>
#include <string>

#include "Menus/TypedTextMenu.h"
#include "engine/Reflection/Reflectable.h"

namespace Menus {

class WinMenu : public TypedTextMenu {
    ENGINE_REFLECTABLE();

public:
    void AddOnNextButtonListener(std::function<void()> action, const Engine::Object* owner = nullptr);
    Engine::Button* NextButton() const { return m_nextButton.Get(); }

protected:
    void OnShowStart() override;
    void OnShowEnd() override;

private:
    Engine::Ref<Engine::Label> m_successText;
    float m_successTextAnimDuration = 1.0f;
    Engine::Ref<Engine::Button> m_nextButton;
    float m_nextButtonDelay = 1.0f;
    std::string m_initialSuccessText;
};

}  // namespace Menus
