#pragma once
// The sound switch, beside the vibration switch: the player's "SoundEnabled" preference (on by default)
// mutes or unmutes every channel of the game. It also plays what belongs to the whole game rather than to a
// level's objects: each level's music loop, and the win and lose jingles.
#include "PrefsProperty/Bool.h"
#include "Quarro/Level.h"
#include "Quarro/LevelData.h"
#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Core/Ref.h"

namespace Quarro::Sound {

class SoundManager final : public VantorTools::Core::DesignPatterns::Singleton<SoundManager> {
public:
    using Settings = VantorTools::Core::DesignPatterns::SingletonAttribute;
    static constexpr Settings SingletonSettings{Settings::DontDestroyOnLoadMode::Enable,
                                                Settings::MultipleInstanceMode::Ignore,
                                                Settings::AutoCreateMode::Disable, Settings::DestroyMode::Component};
    static constexpr const char* SOUND_PARAM = "SoundEnabled";

    bool IsEnableInSettings() const { return m_soundEnabled.Value(); }
    void SwitchSound();
    // For a settings toggle that follows the switch.
    PrefsProperty::Bool& SoundEnabled() { return m_soundEnabled; }
    // The music loop playing now (its clip id), empty before the first level.
    const std::string& CurrentMusic() const { return m_currentMusic; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECTABLE();

    // A stored value that is neither on nor off was not written by the switch: it reads as on, once.
    void RepairStoredSwitch();
    void ApplySwitch(bool enabled);
    void FollowLevelMusic();
    void OnLevelFinished(Level::OnFinishArgs args);

    PrefsProperty::Bool m_soundEnabled{SOUND_PARAM, true};
    float m_musicVolume = 0.6f;
    float m_musicVolumeAfterFinish = 0.25f;  // under the win and lose jingles
    float m_musicFade = 0.6f;
    std::string m_currentMusic;
    Engine::VoiceId m_music;
    Engine::Ref<Quarro::LevelData> m_musicLevel;  // the level data the loop was chosen for
};

}  // namespace Quarro::Sound
