#pragma once
// The sound switch on a screen: a button that turns the game's sound on or off and says which it is.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"

namespace Quarro::Sound {

class SoundToggle final : public Engine::Component {
public:
    void Start() override;
    // Shows the switch as it stands.
    void Refresh(bool enabled);

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::Button> m_button;
    Engine::Ref<Engine::Label> m_label;
    Engine::Ref<Engine::Image> m_background;
    std::string m_onText = "SOUND ON";
    std::string m_offText = "SOUND OFF";
    Engine::Color m_onColor{0.18f, 0.75f, 0.44f, 0.9f};
    Engine::Color m_offColor{0.35f, 0.35f, 0.4f, 0.9f};
};

}  // namespace Quarro::Sound
