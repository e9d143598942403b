/*
 * Keeps the game's channels in line with the stored sound switch and follows the active level with
 * music. A change of m_soundEnabled reaches the channels through its update event and ApplySwitch,
 * so SwitchSound only flips the value. Music is polled instead: LateUpdate compares the active
 * level's data with m_musicLevel and acts when they differ. The finish event lowers the music
 * channel, and the next level's data raises it again.
 */
#include "Quarro/Sound/SoundManager.h"

#include <climits>

#include "Quarro/LevelData.h"
#include "Quarro/Sound/GameSounds.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/LevelManager/LevelManager.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"
#include "engine/Services/PreferenceStore.h"

namespace Quarro::Sound {

using VantorTools::Core::DesignPatterns::EventBus;

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    // Comes before the listener is added and before Start fires the events, so the channels are
    // first set from a repaired value.
    RepairStoredSwitch();
    m_soundEnabled.OnValueUpdated.Add([this](bool enabled) { ApplySwitch(enabled); }, this);
    if (auto* onFinish = EventBus::Get<Level::OnFinish>()) onFinish->AddListener(this, &SoundManager::OnLevelFinished);
}

void SoundManager::Start() { m_soundEnabled.TriggerEvents(); }

void SoundManager::OnDestroy() {
    if (auto* onFinish = EventBus::Get<Level::OnFinish>())
        onFinish->RemoveListener(this, &SoundManager::OnLevelFinished);
    Singleton<SoundManager>::OnDestroy();
}

void SoundManager::RepairStoredSwitch() {
    Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    if (!store.HasKey(SOUND_PARAM)) return;
    const int stored = store.GetInt(SOUND_PARAM, INT_MIN);
    // The INT_MIN fallback is neither 0 nor 1, so a read that falls back to it is handled like any
    // other bad value, such as 7.
    if (stored == 0 || stored == 1) return;
    Engine::Log::Error(std::string("[Sound] The preference \"") + SOUND_PARAM +
                       "\" holds neither on nor off; sound is on");
    m_soundEnabled.Set(true, false);
}

void SoundManager::SwitchSound() { m_soundEnabled.Value(!m_soundEnabled.Value()); }

void SoundManager::ApplySwitch(bool enabled) { GameSounds::SetGameChannelsMuted(!enabled); }

void SoundManager::LateUpdate() { FollowLevelMusic(); }

void SoundManager::FollowLevelMusic() {
    const auto* levels = VantorTools::LevelManager::LevelManager::Instance();
    auto* data = levels ? levels->GetActiveLevelData<Quarro::LevelData>() : nullptr;
    // Past this test the code runs once per change of level data, not on each frame.
    if (!data || data == m_musicLevel.Get()) return;
    m_musicLevel = data;
    Engine::AudioService& audio = GameSounds::Audio();
    // Set before the same-loop test below, so a loop that carries on also comes back up, by
    // default from 0.25 to 0.6.
    audio.SetChannelVolume(Channels::Music, m_musicVolume);
    const std::string music = data->Music().empty() ? Clips::DefaultMusic : data->Music();
    if (music == m_currentMusic && audio.IsPlaying(m_music)) return;  // the same loop goes on across levels
    // The old voice must be stopped before m_music is overwritten, as its id is kept nowhere else.
    audio.Stop(m_music, m_musicFade);
    m_music = audio.Play(Channels::Music, music, {.volume = 1.0f, .pitch = 1.0f, .loop = true});
    m_currentMusic = music;
}

void SoundManager::OnLevelFinished(Level::OnFinishArgs args) {
    Engine::AudioService& audio = GameSounds::Audio();
    audio.SetChannelVolume(Channels::Music, m_musicVolumeAfterFinish);
    // Every status other than WON takes the lose clip.
    const bool won = args.Status() == StandardSaveData::ERunStatus::WON;
    audio.Play(Channels::Interface, won ? Clips::Win : Clips::Lose);
}

}  // namespace Quarro::Sound

ENGINE_REGISTER(Quarro::Sound::SoundManager) {
    using S = Quarro::Sound::SoundManager;
    type.Field("m_musicVolume", &S::m_musicVolume);
    type.Field("m_musicVolumeAfterFinish", &S::m_musicVolumeAfterFinish);
    type.Field("m_musicFade", &S::m_musicFade);
    type.Method("SwitchSound", &S::SwitchSound);
    type.Method("IsEnableInSettings", &S::IsEnableInSettings);
}
