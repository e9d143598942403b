#pragma once
// The lose screen: types its failure text out letter by letter, then shows the restart button.
#include <functional>
#include <string>

#include "Menus/TypedTextMenu.h"
#include "engine/Reflection/Reflectable.h"

namespace Menus {

class LoseMenu : public TypedTextMenu {
    ENGINE_REFLECTABLE();

public:
    void AddOnRestartButtonListener(std::function<void()> action, const Engine::Object* owner = nullptr);
    Engine::Button* RestartButton() const { return m_restartButton.Get(); }

protected:
    void OnShowStart() override;
    void OnShowEnd() override;

private:
    Engine::Ref<Engine::Label> m_loseText;
    float m_loseTextAnimDuration = 1.0f;
    Engine::Ref<Engine::Button> m_restartButton;
    float m_restartButtonDelay = 1.0f;
    std::string m_initialLoseText;
};

}  // namespace Menus
