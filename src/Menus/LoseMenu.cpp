/*
 * Runs the lose screen through the steps of TypedTextMenu. OnShowStart captures and empties the
 * text and OnShowEnd types that copy back, so the start must come before the end.
 */
#include "Menus/LoseMenu.h"

#include "engine/Reflection/Registration.h"

namespace Menus {

void LoseMenu::AddOnRestartButtonListener(std::function<void()> action, const Engine::Object* owner) {
    AddButtonListener(m_restartButton.Get(), std::move(action), owner, "restart");
}

void LoseMenu::OnShowStart() {
    // Goes before the base call, so the label is already empty when the base show step runs.
    PrepareTyping(m_loseText.Get(), m_restartButton.Get(), m_initialLoseText);
    TypedTextMenu::OnShowStart();
}

void LoseMenu::OnShowEnd() {
    TypedTextMenu::OnShowEnd();
    StartTyping(m_loseText.Get(), m_restartButton.Get(), m_initialLoseText, m_loseTextAnimDuration,
                m_restartButtonDelay);
}

}  // namespace Menus

ENGINE_REGISTER(Menus::LoseMenu) {
    using M = Menus::LoseMenu;
    // Names Menu as the base because TypedTextMenu, in between, is not declared reflectable.
    type.Base<VantorTools::Menus::Menu>();
    type.Field("m_loseText", &M::m_loseText);
    type.Field("m_loseTextAnimDuration", &M::m_loseTextAnimDuration);
    type.Field("m_restartButton", &M::m_restartButton);
    type.Field("m_restartButtonDelay", &M::m_restartButtonDelay);
    type.Field("m_initialLoseText", &M::m_initialLoseText);
}
