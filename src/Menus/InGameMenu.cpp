#include "Menus/InGameMenu.h"

#include <string>

#include "Quarro/GameManager.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Menus {

void InGameMenu::UpdateProgression(float ratio) {
    if (Engine::Slider* slider = m_slider.Get()) slider->SetValue(ratio);
}

void InGameMenu::OnShowStart() {
    if (Engine::Label* label = m_levelText.Get()) {
        if (const Quarro::GameManager* game = Quarro::GameManager::Instance()) {
            label->SetText("LEVEL " + std::to_string(game->FakeLevelIndex()));
        } else {
            Engine::Log::Warning("[Menus] " + ID() + ": no game manager, the level number is left as it is");
        }
    }
    if (Engine::Slider* slider = m_slider.Get()) slider->SetValue(0.0f);
    Menu::OnShowStart();
}

}  // namespace Menus

ENGINE_REGISTER(Menus::InGameMenu) {
    using M = Menus::InGameMenu;
    type.Base<VantorTools::Menus::Menu>();
    type.Field("m_levelText", &M::m_levelText);
    type.Field("m_slider", &M::m_slider);
}
