#pragma once
// The run's screen: the level number and the course progress bar. The game tells it the number to show.
#include <optional>

#include "VantorTools/Menus/Menu.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Label.h"
#include "engine/UI/Slider.h"

namespace Menus {

class InGameMenu : public VantorTools::Menus::Menu {
    ENGINE_REFLECTABLE();

public:
    // The level reports its progress (0 at the start, 1 at the finish) every frame.
    void UpdateProgression(float ratio);
    // The level number that the next shows read out.
    void SetLevelNumber(int number) { m_levelNumber = number; }

    Engine::Label* LevelText() const { return m_levelText.Get(); }
    Engine::Slider* ProgressSlider() const { return m_slider.Get(); }

protected:
    void OnShowStart() override;

private:
    Engine::Ref<Engine::Label> m_levelText;
    Engine::Ref<Engine::Slider> m_slider;
    std::optional<int> m_levelNumber;
};

}  // namespace Menus
