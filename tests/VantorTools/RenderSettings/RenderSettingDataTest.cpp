/*
 * Checks that a lighting preset reaches the engine's render settings in full, can be copied back
 * from them, and is applied by a RenderSetting component at start or on request. Tests fill a
 * preset with unusual values, apply it, and compare the static settings or a snapshot of them.
 * These settings are shared state, so a test that depends on a starting value sets or resets it
 * first. The sky material and cubemap belong to the fixture, and presets only refer to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VantorTools/RenderSettings/RenderSetting.h"
#include "VantorTools/RenderSettings/RenderSettingData.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/RenderSettings.h"
#include "support/RuntimeFixture.h"

namespace {

using Engine::AmbientMode;
using Engine::Color;
using Engine::FogMode;
using Engine::RenderEnvironment;
using Engine::RenderSettings;
using VantorTools::RenderSettings::RenderSetting;
using VantorTools::RenderSettings::RenderSettingData;

// Compares the material and cubemap by identity and everything else by exact value, which suits
// settings that are copied and not recalculated. The three sky colours at the end belong to the
// engine's environment and can differ from those of the material.
void ExpectSameEnvironment(const RenderEnvironment& a, const RenderEnvironment& b) {
    EXPECT_EQ(a.skyboxMaterial.Get(), b.skyboxMaterial.Get());
    EXPECT_EQ(a.ambientMode, b.ambientMode);
    EXPECT_EQ(a.ambientSkyColor, b.ambientSkyColor);
    EXPECT_EQ(a.ambientEquatorColor, b.ambientEquatorColor);
    EXPECT_EQ(a.ambientGroundColor, b.ambientGroundColor);
    EXPECT_EQ(a.ambientIntensity, b.ambientIntensity);
    EXPECT_EQ(a.defaultReflectionMode, b.defaultReflectionMode);
    EXPECT_EQ(a.customReflection.Get(), b.customReflection.Get());
    EXPECT_EQ(a.defaultReflectionResolution, b.defaultReflectionResolution);
    EXPECT_EQ(a.reflectionIntensity, b.reflectionIntensity);
    EXPECT_EQ(a.reflectionBounces, b.reflectionBounces);
    EXPECT_EQ(a.fog, b.fog);
    EXPECT_EQ(a.fogColor, b.fogColor);
    EXPECT_EQ(a.fogMode, b.fogMode);
    EXPECT_EQ(a.fogStartDistance, b.fogStartDistance);
    EXPECT_EQ(a.fogEndDistance, b.fogEndDistance);
    EXPECT_EQ(a.fogDensity, b.fogDensity);
    EXPECT_EQ(a.skyTopColor, b.skyTopColor);
    EXPECT_EQ(a.skyHorizonColor, b.skyHorizonColor);
    EXPECT_EQ(a.skyBottomColor, b.skyBottomColor);
}

class RenderSettingDataTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        sky = std::make_unique<Engine::SkyMaterial>();
        // The nine components all differ, so a swapped colour or channel shows up in the
        // comparison.
        sky->topColor = Color(0.1f, 0.2f, 0.3f);
        sky->horizonColor = Color(0.4f, 0.5f, 0.6f);
        sky->bottomColor = Color(0.7f, 0.8f, 0.9f);
        cubemap = std::make_unique<Engine::Cubemap>();
    }

    // A preset whose every value differs from the engine's defaults.
    std::unique_ptr<RenderSettingData> UnusualPreset() {
        // The caller owns the preset, but its references point at the fixture's sky and cubemap,
        // so it must not be used after the fixture is gone.
        auto preset = std::make_unique<RenderSettingData>();
        RenderSettingData::Environment& e = preset->environment;
        e.skyboxMaterial = Engine::Ref<Engine::SkyMaterial>(sky.get());
        e.ambientMode = AmbientMode::Flat;
        e.ambientSkyColor = Color(0.9f, 0.1f, 0.1f);
        e.ambientEquatorColor = Color(0.1f, 0.9f, 0.1f);
        e.ambientGroundColor = Color(0.1f, 0.1f, 0.9f);
        e.ambientIntensity = 1.4f;
        e.defaultReflectionMode = Engine::DefaultReflectionMode::Custom;
        e.customReflection = Engine::Ref<Engine::Cubemap>(cubemap.get());
        e.defaultReflectionResolution = 256;
        e.reflectionIntensity = 0.25f;
        e.reflectionBounces = 3;
        e.fog = true;
        e.fogColor = Color(0.3f, 0.3f, 0.2f);
        e.fogMode = FogMode::Linear;
        e.fogStartDistance = 12.0f;
        e.fogEndDistance = 90.0f;
        e.fogDensity = 0.07f;
        return preset;
    }

    // Owned here because the presets, and the engine once one is applied, refer to these two
    // objects during a test.
    std::unique_ptr<Engine::SkyMaterial> sky;
    std::unique_ptr<Engine::Cubemap> cubemap;
};

TEST_F(RenderSettingDataTest, ApplyWritesEveryValueAndPaintsTheSkyWithTheMaterial) {
    auto preset = UnusualPreset();
    preset->Apply();
    RenderSettingData copy;
    // Reads the engine back into a second preset, so the comparisons below cover the copy as well
    // as Apply.
    copy.environment.CopyFromLightingPanel();
    const RenderSettingData::Environment& want = preset->environment;
    const RenderSettingData::Environment& got = copy.environment;
    EXPECT_EQ(got.skyboxMaterial.Get(), sky.get());
    EXPECT_EQ(got.ambientMode, want.ambientMode);
    EXPECT_EQ(got.ambientSkyColor, want.ambientSkyColor);
    EXPECT_EQ(got.ambientEquatorColor, want.ambientEquatorColor);
    EXPECT_EQ(got.ambientGroundColor, want.ambientGroundColor);
    EXPECT_EQ(got.ambientIntensity, want.ambientIntensity);
    EXPECT_EQ(got.defaultReflectionMode, want.defaultReflectionMode);
    // Compared with the fixture's own object, to show that the reference itself went through and
    // not a duplicate.
    EXPECT_EQ(got.customReflection.Get(), cubemap.get());
    EXPECT_EQ(got.defaultReflectionResolution, want.defaultReflectionResolution);
    EXPECT_EQ(got.reflectionIntensity, want.reflectionIntensity);
    EXPECT_EQ(got.reflectionBounces, want.reflectionBounces);
    EXPECT_EQ(got.fog, want.fog);
    EXPECT_EQ(got.fogColor, want.fogColor);
    EXPECT_EQ(got.fogMode, want.fogMode);
    EXPECT_EQ(got.fogStartDistance, want.fogStartDistance);
    EXPECT_EQ(got.fogEndDistance, want.fogEndDistance);
    EXPECT_EQ(got.fogDensity, want.fogDensity);
    // The preset above sets no sky colours itself; Apply has to take them from the material.
    EXPECT_EQ(RenderSettings::SkyTopColor(), sky->topColor);
    EXPECT_EQ(RenderSettings::SkyHorizonColor(), sky->horizonColor);
    EXPECT_EQ(RenderSettings::SkyBottomColor(), sky->bottomColor);
}

TEST_F(RenderSettingDataTest, FogSwitchedOffStillWritesItsColourModeAndDistances) {
    auto preset = UnusualPreset();
    preset->environment.fog = false;
    // Turned on beforehand, so the check below proves that Apply writes the false and does not
    // merely skip fog.
    RenderSettings::SetFog(true);
    preset->Apply();
    EXPECT_FALSE(RenderSettings::Fog());
    // The remaining fog values must arrive although fog is off, so that turning it on later uses
    // the preset's look.
    EXPECT_EQ(RenderSettings::FogColor(), preset->environment.fogColor);
    EXPECT_EQ(RenderSettings::FogMode(), FogMode::Linear);
    EXPECT_EQ(RenderSettings::FogStartDistance(), 12.0f);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 90.0f);
    EXPECT_EQ(RenderSettings::FogDensity(), 0.07f);
    // 1000 lies far beyond the end distance of 90, where linear fog would hide everything. Full
    // visibility shows that the switch wins over the stored distances.
    EXPECT_EQ(RenderSettings::FogVisibility(1000.0f), 1.0f) << "the stored fog is not drawn";
}

TEST_F(RenderSettingDataTest, CopyingTheEnvironmentAndApplyingItAgainChangesNothing) {
    // The temporary preset is destroyed at the end of this statement; the engine keeps the applied
    // values, and the fixture keeps the sky and cubemap alive.
    UnusualPreset()->Apply();
    RenderSettings::SetSkyTopColor(Color(0.05f, 0.05f, 0.05f));  // the sky drawn need not be the material's
    const RenderEnvironment before = RenderSettings::Current();
    RenderSettingData copy;
    copy.environment.CopyFromLightingPanel();
    // Applying a preset normally paints the sky from its material, as the first test shows. Here
    // the drawn top colour of 0.05 has to survive, not return to the material's 0.1, 0.2, 0.3.
    copy.Apply();
    ExpectSameEnvironment(RenderSettings::Current(), before);
}

TEST_F(RenderSettingDataTest, OutOfRangeValuesAreClampedAsTheEngineTakesThem) {
    auto preset = UnusualPreset();
    // One value above each upper limit and one below zero: 3 becomes 1, 9 bounces become 5, and a
    // density of -1 becomes 0.
    preset->environment.reflectionIntensity = 3.0f;
    preset->environment.reflectionBounces = 9;
    preset->environment.fogDensity = -1.0f;
    preset->Apply();
    EXPECT_EQ(RenderSettings::ReflectionIntensity(), 1.0f);
    EXPECT_EQ(RenderSettings::ReflectionBounces(), 5);
    EXPECT_EQ(RenderSettings::FogDensity(), 0.0f);
}

TEST_F(RenderSettingDataTest, ARenderSettingWithoutPresetLogsAndChangesNothing) {
    RenderSettings::SetFog(true);
    RenderSettings::SetAmbientMode(AmbientMode::Sky);
    // The snapshot is taken after the two settings above, so a reset to other values would show up
    // as a difference.
    const RenderEnvironment before = RenderSettings::Current();
    auto& setting = Engine::SceneObject::Create("Look").AddComponent<RenderSetting>();
    // The component is left as created, without a preset, and this frame alone has to produce the
    // log entry.
    Steps(1);
    EXPECT_TRUE(log.Contains("RenderSetting.Apply()"));
    ExpectSameEnvironment(RenderSettings::Current(), before);
    // Drops the entry from the start, so the next check can only be met by the explicit call.
    log.Clear();
    setting.Apply();
    EXPECT_TRUE(log.Contains("RenderSetting.Apply()"));
    ExpectSameEnvironment(RenderSettings::Current(), before);
}

TEST_F(RenderSettingDataTest, ARenderSettingAppliesItsPresetAtStartOnlyWhenAsked) {
    auto preset = UnusualPreset();
    for (const bool applyAtStart : {true, false}) {
        // Removes the Flat mode left by the first pass, which would otherwise make the second pass
        // look as if the preset had been applied.
        RenderSettings::ResetToDefaults();
        log.Clear();
        auto& setting = Engine::SceneObject::Create("Look").AddComponent<RenderSetting>();
        // Both fields can still be set after AddComponent because the component's start runs only
        // with the step below.
        setting.applyAtStart = applyAtStart;
        setting.renderSettingsData = Engine::Ref<RenderSettingData>(preset.get());
        Steps(1);
        // Flat comes from the preset and is not the default, so the mode tells whether the preset
        // was applied. The log entry must agree with it in both passes.
        EXPECT_EQ(RenderSettings::AmbientMode() == AmbientMode::Flat, applyAtStart);
        EXPECT_EQ(log.Contains("RenderSetting.Apply()"), applyAtStart);
    }
}

}  // namespace
