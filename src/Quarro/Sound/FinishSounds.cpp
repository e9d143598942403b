/*
 * Subscribes to the finish line on the same object and, when that line is a BossLine, to the
 * finish screen's taps as well. The crossing plays on the effects channel, the taps on the
 * interface channel with a pitch taken from the gauge.
 */
#include "Quarro/Sound/FinishSounds.h"

#include "Menus/FinishMenu.h"
#include "Quarro/BossLine.h"
#include "Quarro/FinishLine.h"
#include "Quarro/Sound/GameSounds.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro::Sound {

void FinishSounds::Start() {
    FinishLine* line = Owner().GetComponent<FinishLine>();
    if (!line) {
        Engine::Log::Warning("[Sound] " + Owner().Name() + " has finish sounds but no finish line");
        return;
    }
    line->AddOnTriggerListener([this] { GameSounds::Play(Channels::Effects, m_crossClip); }, this);
    // The finish screen comes from the shared menu manager, not from this line, so an ordinary
    // line stops here; otherwise it would sound the boss taps too.
    if (!dynamic_cast<BossLine*>(line)) return;
    const auto* menus = VantorTools::Menus::MenuManager::Instance();
    if (::Menus::FinishMenu* screen = menus ? menus->menuList.FinishMenu() : nullptr) {
        screen->AddOnTapListener([this](bool isFinished) { OnBossTap(isFinished); }, this);
    }
}

void FinishSounds::OnBossTap(bool isFinished) {
    const auto* menus = VantorTools::Menus::MenuManager::Instance();
    const ::Menus::FinishMenu* screen = menus ? menus->menuList.FinishMenu() : nullptr;
    const Engine::Slider* gauge = screen ? screen->Gauge() : nullptr;
    // Without a gauge the tap keeps pitch 1. At the default rise of 0.5, a half-full gauge gives
    // 1.25 and a full one 1.5.
    const float filled = gauge ? gauge->NormalizedValue() : 0.0f;
    GameSounds::Play(Channels::Interface, Clips::BossTap,
                     {.volume = 1.0f, .pitch = 1.0f + m_tapPitchRise * filled, .loop = false});
    // The finishing tap plays the kill in addition to its own sound.
    if (isFinished) GameSounds::Play(Channels::Effects, Clips::Kill);
}

}  // namespace Quarro::Sound

ENGINE_REGISTER(Quarro::Sound::FinishSounds) {
    using S = Quarro::Sound::FinishSounds;
    type.Field("m_crossClip", &S::m_crossClip);
    type.Field("m_tapPitchRise", &S::m_tapPitchRise);
}
