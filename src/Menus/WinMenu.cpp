/*
 * Runs the win screen on the shared typing steps: the text is captured and cleared as the show
 * starts, then typed once it has ended, with the next button following.
 */
#include "Menus/WinMenu.h"

#include "engine/Reflection/Registration.h"

namespace Menus {

void WinMenu::AddOnNextButtonListener(std::function<void()> action, const Engine::Object* owner) {
    AddButtonListener(m_nextButton.Get(), std::move(action), owner, "next");
}

void WinMenu::OnShowStart() {
    PrepareTyping(m_successText.Get(), m_nextButton.Get(), m_initialSuccessText);
    TypedTextMenu::OnShowStart();
}

void WinMenu::OnShowEnd() {
    TypedTextMenu::OnShowEnd();
    // Types the copy taken in OnShowStart, since the label itself has been emptied.
    StartTyping(m_successText.Get(), m_nextButton.Get(), m_initialSuccessText, m_successTextAnimDuration,
                m_nextButtonDelay);
}

}  // namespace Menus

ENGINE_REGISTER(Menus::WinMenu) {
    using M = Menus::WinMenu;
    type.Base<VantorTools::Menus::Menu>();
    type.Field("m_successText", &M::m_successText);
    type.Field("m_successTextAnimDuration", &M::m_successTextAnimDuration);
    type.Field("m_nextButton", &M::m_nextButton);
    type.Field("m_nextButtonDelay", &M::m_nextButtonDelay);
    // PrepareTyping overwrites this field from the label at each show start, so the label is where
    // the text is to be edited.
    type.Field("m_initialSuccessText", &M::m_initialSuccessText);
}
