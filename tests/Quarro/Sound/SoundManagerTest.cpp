/*
 * Tests the sound switch as the player meets it: its default, its effect on what reaches the audio
 * device, its storage across restarts and its repair after a corrupt value. A test spawns the
 * manager, steps a frame so that its Start applies the stored switch, and then listens through a
 * capturing device. RestartProgram stands between writing a preference and reading it as a new
 * launch would, so a manager must be spawned again after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Quarro/Sound/GameSounds.h"
#include "Quarro/Sound/SoundManager.h"
#include "engine/Audio/AudioService.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Services/PreferenceStore.h"
#include "support/PreferencesFixture.h"

namespace {

using Quarro::Sound::GameSounds;
using Quarro::Sound::SoundManager;

class SoundManagerTest : public Testing::PreferencesFixture {
protected:
    SoundManager& Spawn() {
        SoundManager& manager = runtime->CreateObject("Sound").AddComponent<SoundManager>();
        Steps(1);  // its Start applies the switch
        return manager;
    }
    // Whether a sound of the game played now reaches the device.
    bool Heard() {
        Engine::AudioService& audio = GameSounds::Audio();
        auto capture = std::make_unique<Engine::NullAudioDevice>(48000, true);
        // Taken before the move: moving the unique_ptr hands over ownership but leaves the device
        // at the same address.
        const Engine::NullAudioDevice& device = *capture;
        audio.UseDevice(std::move(capture));
        Engine::AudioClip clip;
        clip.id = "tone";
        clip.sampleRate = 48000;
        // One second of a constant 0.5, far above the 0.1 threshold below, so any audible playback
        // is recognised.
        clip.samples.assign(48000, 0.5f);
        audio.AddClip(clip);
        GameSounds::Play(Quarro::Sound::Channels::Effects, "tone");
        Steps(2);
        float peak = 0.0f;
        for (const float sample : device.Captured()) peak = std::max(peak, sample);
        return peak > 0.1f;
    }
};

TEST_F(SoundManagerTest, SoundIsOnAtFirstLaunchAndTheSwitchSurvivesRestarts) {
    EXPECT_TRUE(Spawn().IsEnableInSettings());
    EXPECT_TRUE(Heard());
    EXPECT_FALSE(store->HasKey(SoundManager::SOUND_PARAM)) << "nothing is written until the player switches";

    SoundManager::Instance()->SwitchSound();
    EXPECT_FALSE(Heard());
    RestartProgram();
    EXPECT_FALSE(Spawn().IsEnableInSettings());
    EXPECT_FALSE(Heard());

    SoundManager::Instance()->SwitchSound();
    EXPECT_TRUE(Heard());
    RestartProgram();
    EXPECT_TRUE(Spawn().IsEnableInSettings());
    EXPECT_TRUE(Heard());
}

TEST_F(SoundManagerTest, ACorruptSwitchReadsAsOnWithOneError) {
    // A wrong type, an integer other than 0 or 1, and a float even though its value is 0. The
    // lambdas read the store member when called, so they write to the one held after the latest
    // restart.
    const std::vector<std::function<void()>> corruptions = {
        [&] { store->SetString(SoundManager::SOUND_PARAM, "yes"); },
        [&] { store->SetInt(SoundManager::SOUND_PARAM, 7); },
        [&] { store->SetFloat(SoundManager::SOUND_PARAM, 0.0f); },
    };
    for (std::size_t i = 0; i < corruptions.size(); ++i) {
        SCOPED_TRACE(i);
        corruptions[i]();
        // Cleared after the bad write, so just the messages of the restart and the launch are
        // counted.
        log.Clear();
        RestartProgram();
        EXPECT_TRUE(Spawn().IsEnableInSettings());
        EXPECT_TRUE(Heard());
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains("\"SoundEnabled\""));
        RestartProgram();
        log.Clear();
        EXPECT_TRUE(Spawn().IsEnableInSettings());
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "repaired: the next launch says nothing";
    }
}

TEST_F(SoundManagerTest, TheToggleIsToldTheStoredStateAtStart) {
    store->SetInt(SoundManager::SOUND_PARAM, 0);
    SoundManager& manager = runtime->CreateObject("Sound").AddComponent<SoundManager>();
    std::vector<bool> heard;
    // Added before the first frame, in which Start runs; a listener added later would miss the
    // stored false.
    manager.SoundEnabled().OnValueUpdated.Add([&](bool enabled) { heard.push_back(enabled); });
    Steps(1);
    manager.SwitchSound();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
