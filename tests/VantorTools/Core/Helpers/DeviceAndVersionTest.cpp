/*
 * Checks the version and device helpers against a private preference store and a simulated screen,
 * then loads the build settings from the test assets. Version and ratio state are static, while a
 * component added to an object does the work: AppVersion compares with the stored version when
 * added, Device watches the screen frame by frame. The version must therefore be set before the
 * component is added.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VantorTools/Core/BuildHelpers/BuildSetting.h"
#include "VantorTools/Core/Helpers/AppVersion.h"
#include "VantorTools/Core/Helpers/Device.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Screen.h"
#include "engine/Services/PreferenceStore.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using VantorTools::Core::Helpers::AppVersion;
using VantorTools::Core::Helpers::Device;

class HelpersFixture : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Installed before any test adds a component, so versions are read from and written to
        // this store.
        Engine::PreferenceStore::SetCurrent(&store);
    }
    // Declared before the store, which takes its path from it; members are destroyed in reverse,
    // so the folder outlasts the store.
    Testing::TempFolder folder;
    Engine::PreferenceStore store{folder / "prefs.json"};
};

TEST_F(HelpersFixture, FirstLaunchReportsAnUpdateFromNothingAndStoresTheVersion) {
    AppVersion::SetApplicationVersion("1.2.0");
    runtime->CreateObject("AppVersion").AddComponent<AppVersion>();
    EXPECT_TRUE(AppVersion::hasBeenUpdated);
    EXPECT_EQ(AppVersion::previousVersion, "0.0.0");
    EXPECT_EQ(store.GetString("AppVersion"), "1.2.0");

    std::vector<std::pair<std::string, std::string>> heard;
    // Subscribed after the update was found, and still called, at once, with the old and the new
    // version.
    AppVersion::WhenUpdated([&](const std::string& a, const std::string& b) { heard.emplace_back(a, b); });
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{"0.0.0", "1.2.0"}}));
}

TEST_F(HelpersFixture, SameVersionAgainIsNoUpdate) {
    // Puts the same version into the store beforehand, as an earlier launch would have left it.
    store.SetString("AppVersion", "1.2.0");
    AppVersion::SetApplicationVersion("1.2.0");
    runtime->CreateObject("AppVersion").AddComponent<AppVersion>();
    EXPECT_FALSE(AppVersion::hasBeenUpdated);
    bool called = false;
    AppVersion::WhenUpdated([&](const std::string&, const std::string&) { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(HelpersFixture, RotationRaisesRatioChangedOnceInTheFirstFrameThatSeesIt) {
    runtime->CreateObject("Device").AddComponent<Device>();
    int raised = 0;
    const auto subscription = Device::OnRatioChanged.Add([&] { ++raised; });
    // Frames without a change come first, to show that the event answers the new resolution and
    // not the component's start.
    Steps(2);
    EXPECT_EQ(raised, 0);
    ASSERT_TRUE(Engine::Screen::SetResolution(1920, 1080));
    Steps(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Device::Ratio(), 1920.0f / 1080.0f);
    Steps(3);
    EXPECT_EQ(raised, 1);
    // The event is static and the lambda refers to a local, so the listener is taken off before
    // the local goes.
    Device::OnRatioChanged.Remove(subscription);
}

TEST_F(HelpersFixture, DensityFollowsTheRenderedResolution) {
    ASSERT_TRUE(Engine::Screen::SetNativeResolution(1080, 1920));
    ASSERT_TRUE(Engine::Screen::SetResolution(540, 960));
    ASSERT_TRUE(Engine::Screen::SetDpi(400.0f));
    // Rendering at half the native width halves the density: 400 * 540 / 1080 = 200.
    EXPECT_FLOAT_EQ(Device::ResolutionDpi(), 200.0f);
    EXPECT_FLOAT_EQ(Device::PxPerCm(), 200.0f / 2.54f);
    ASSERT_TRUE(Engine::Screen::SetDpi(0.0f));
    // A density of 0 counts as unknown; the fallback is scaled by the same half, so 80 means a
    // fallback of 160.
    EXPECT_FLOAT_EQ(Device::ResolutionDpi(), 80.0f) << "fallback density, scaled";
}

TEST(BuildSettingTest, TheShippedResourceLoads) {
    Engine::Runtime runtime;
    // The root has to be set before Load, which looks the resource up by name.
    Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    using VantorTools::Core::BuildHelpers::BuildSetting;
    const auto* setting = Engine::Resources::Load<BuildSetting>("BuildHelpersSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Platform(), BuildSetting::Platforms::Android);
    EXPECT_EQ(setting->VersionNumber(), "0.1.0");
}

}  // namespace
