/*
 * Checks that the vibration setting decides whether presets reach the haptics service and that it
 * outlives a program restart. The cases spawn a manager on the fixture's runtime, then judge it by
 * the plays recorded in Engine::Haptics, by the setting it reports or by the values its event
 * raises.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Quarro/VibrationManager.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Services/Haptics.h"
#include "engine/Services/PreferenceStore.h"
#include "support/PreferencesFixture.h"

namespace {

using Engine::HapticPreset;
using Quarro::VibrationManager;

class VibrationFixture : public Testing::PreferencesFixture {
protected:
    VibrationManager& Spawn() { return runtime->CreateObject("Vibration").AddComponent<VibrationManager>(); }
};

TEST_F(VibrationFixture, FirstLaunchVibratesThroughThePackageAsIs) {
    VibrationManager& manager = Spawn();
    EXPECT_TRUE(manager.IsEnableInSettings());
    manager.Vibrate(HapticPreset::LightImpact);
    manager.Vibrate(HapticPreset::MediumImpact);
    const std::vector<Engine::HapticPlay> expected{{HapticPreset::LightImpact, false, false, -1},
                                                   {HapticPreset::MediumImpact, false, false, -1}};
    EXPECT_EQ(Engine::Haptics::Played(), expected);
}

TEST_F(VibrationFixture, SwitchedOffStaysSilent) {
    VibrationManager& manager = Spawn();
    manager.SwitchVibration();
    EXPECT_FALSE(manager.IsEnableInSettings());
    manager.Vibrate(HapticPreset::Success);
    EXPECT_TRUE(Engine::Haptics::Played().empty());
}

TEST_F(VibrationFixture, SwitchSurvivesARestart) {
    Spawn().SwitchVibration();
    RestartProgram();
    EXPECT_FALSE(Spawn().IsEnableInSettings());

    // This flip starts from the stored off state, so the setting goes on, off, restart, on,
    // restart: both values have to survive, not only the first change.
    VibrationManager::Instance()->SwitchVibration();
    RestartProgram();
    EXPECT_TRUE(Spawn().IsEnableInSettings());
}

TEST_F(VibrationFixture, StartTellsTheToggleTheStoredState) {
    store->SetInt(VibrationManager::VIBRATION_PARAM, 0);
    VibrationManager& manager = Spawn();
    std::vector<bool> heard;
    manager.VibrationEnabled().OnValueUpdated.Add([&](bool value) { heard.push_back(value); });
    // The listener is added before the first step because the stored state is announced during it;
    // the switch below is heard at once, with no step between.
    Steps(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    manager.SwitchVibration();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
