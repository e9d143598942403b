/*
 * Shows the sound switch and flips it, without keeping a state of its own. A click only calls
 * SwitchSound; the changed value comes back through OnValueUpdated to Refresh, so the toggle also
 * follows changes made elsewhere.
 */
#include "Quarro/Sound/SoundToggle.h"

#include "Quarro/Sound/SoundManager.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro::Sound {

void SoundToggle::Start() {
    SoundManager* manager = SoundManager::Instance();
    Engine::Button* button = m_button.Get();
    if (!manager || !button) {
        // Nothing to switch (a screen shown without the game around it): the toggle is not offered.
        Owner().SetActive(false);
        return;
    }
    button->OnClick().AddListener(
        [] {
            // The manager is looked up at each click, so the handler holds no pointer that could
            // outlive it.
            if (SoundManager* live = SoundManager::Instance()) live->SwitchSound();
        },
        this);
    manager->SoundEnabled().OnValueUpdated.Add([this](bool enabled) { Refresh(enabled); }, this);
    // The listener reports updates only, so the present value has to be shown once here.
    Refresh(manager->IsEnableInSettings());
}

void SoundToggle::Refresh(bool enabled) {
    // Label and background are each optional; a toggle with just one of them still shows its state
    // through that one.
    if (Engine::Label* label = m_label.Get()) label->SetText(enabled ? m_onText : m_offText);
    if (Engine::Image* background = m_background.Get()) background->SetColor(enabled ? m_onColor : m_offColor);
}

}  // namespace Quarro::Sound

ENGINE_REGISTER(Quarro::Sound::SoundToggle) {
    using S = Quarro::Sound::SoundToggle;
    type.Field("m_button", &S::m_button);
    type.Field("m_label", &S::m_label);
    type.Field("m_background", &S::m_background);
    type.Field("m_onText", &S::m_onText);
    type.Field("m_offText", &S::m_offText);
    type.Field("m_onColor", &S::m_onColor);
    type.Field("m_offColor", &S::m_offColor);
}
