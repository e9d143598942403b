/*
 * Pushes the run's numbers into the screen's label and slider, checking both for null on each use.
 * A level number set before a show is written then, and is kept for later shows.
 */
#include "Menus/InGameMenu.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Menus {

void InGameMenu::UpdateProgression(float ratio) {
    if (Engine::Slider* slider = m_slider.Get()) slider->SetValue(ratio);
}

void InGameMenu::OnShowStart() {
    if (Engine::Label* label = m_levelText.Get()) {
        if (m_levelNumber) {
            label->SetText("LEVEL " + std::to_string(*m_levelNumber));
        } else {
            Engine::Log::Warning("[Menus] " + ID() + ": no level number was given, the level number is left as it is");
        }
    }
    // Clears the progress left by an earlier run until UpdateProgression reports again.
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
