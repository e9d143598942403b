#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Quarro/VibrationManager.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Services/Haptics.h"
#include "engine/Services/PreferenceStore.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using Engine::HapticPreset;
using Quarro::VibrationManager;

class VibrationFixture : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::PreferenceStore::SetCurrent(store.get());
        Engine::Haptics::ClearRecord();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::PreferenceStore::SetCurrent(nullptr);
        Engine::Haptics::ClearRecord();
    }

    VibrationManager& Spawn() { return runtime->CreateObject("Vibration").AddComponent<VibrationManager>(); }

    // The preference store goes through its file and the scene starts over, as at the next launch.
    void RestartProgram() {
        ASSERT_TRUE(store->Save());
        runtime.reset();
        store = std::make_unique<Engine::PreferenceStore>(file);
        ASSERT_TRUE(store->Load());
        Engine::PreferenceStore::SetCurrent(store.get());
        runtime = std::make_unique<Engine::Runtime>();
    }

    Engine::Testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
    std::unique_ptr<Engine::PreferenceStore> store = std::make_unique<Engine::PreferenceStore>(file);
};

TEST_F(VibrationFixture, FirstLaunchVibratesThroughThePackageAsIs) {
    VibrationManager& manager = Spawn();
    EXPECT_TRUE(manager.IsEnableInSettings());
    manager.Vibrate(HapticPreset::LightImpact);
    manager.Vibrate(HapticPreset::MediumImpact);
    const std::vector<Engine::HapticPlay> expected{
        {HapticPreset::LightImpact, false, false, -1}, {HapticPreset::MediumImpact, false, false, -1}};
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

    VibrationManager::Instance()->SwitchVibration();
    RestartProgram();
    EXPECT_TRUE(Spawn().IsEnableInSettings());
}

TEST_F(VibrationFixture, StartTellsTheToggleTheStoredState) {
    store->SetInt(VibrationManager::VIBRATION_PARAM, 0);
    VibrationManager& manager = Spawn();
    std::vector<bool> heard;
    manager.VibrationEnabled().OnValueUpdated.Add([&](bool value) { heard.push_back(value); });
    Steps(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    manager.SwitchVibration();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
