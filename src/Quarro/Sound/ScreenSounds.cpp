/*
 * Hooks the click sound to the buttons under its object in a single pass at Start, so a button
 * added later gets none from here.
 */
#include "Quarro/Sound/ScreenSounds.h"

#include "Menus/FinishMenu.h"
#include "Quarro/Sound/GameSounds.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Button.h"

namespace Quarro::Sound {

void ScreenSounds::Start() {
    const auto* menus = VantorTools::Menus::MenuManager::Instance();
    const ::Menus::FinishMenu* finish = menus ? menus->menuList.FinishMenu() : nullptr;
    // A missing manager or finish menu leaves this null; no button then matches it, and each one
    // found gets the click.
    const Engine::Button* tapTarget = finish ? finish->TapButton() : nullptr;
    for (Engine::Button* button : Owner().GetComponentsInChildren<Engine::Button>(true)) {
        if (button == tapTarget) continue;
        button->OnClick().AddListener([] { GameSounds::Play(Channels::Interface, Clips::Button); }, this);
    }
}

}  // namespace Quarro::Sound

ENGINE_REGISTER(Quarro::Sound::ScreenSounds) {}
