// The toolkit's class-wide fields outlive a runtime, so each runtime puts them back to their first values;
// the toolkit's other state belongs to the runtime. Nothing one runtime set reaches the next.
#include <gtest/gtest.h>

#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/Core/Helpers/AppVersion.h"
#include "VantorTools/Core/Helpers/Device.h"
#include "VantorTools/Menus/Utils/SafeArea.h"
#include "VantorTools/NimboManager/Advertisement.h"
#include "VantorTools/NimboManager/Analytics.h"
#include "VantorTools/NimboManager/IntegrationCheckers/Info.h"
#include "VantorTools/Talvex/Talvex.h"
#include "VantorTools/TouchInput/PinchDetector.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Screen.h"

namespace ClassWideSamples {
// An event without arguments for the bus to hand out; a listener added in one runtime must not
// hear it in the next.
class Heard : public VantorTools::Core::DesignPatterns::EventBusAction<> {};
}  // namespace ClassWideSamples

namespace {

using namespace VantorTools;
using ClassWideSamples::Heard;
using TouchInput::TouchInputHandler;

class ClassWideStateTest : public ::testing::Test {
protected:
    // The switch is static and would stay off for later tests in the same process, so TearDown
    // turns it on again.
    void SetUp() override { Engine::Log::SetStandardErrorEnabled(false); }
    void TearDown() override { Engine::Log::SetStandardErrorEnabled(true); }
};

// The inner scope destroys the first runtime before the second is built. The counter lives outside
// both because the lambdas hold it by reference: a listener that wrongly survived would still
// write to a live variable and be counted.
TEST_F(ClassWideStateTest, WhatOneRuntimeSetIsGoneInTheNext) {
    int firstRuntimeCalls = 0;
    {
        Engine::Runtime first;
        Core::DesignPatterns::EventBus::Get<Heard>()->AddListener([&] { ++firstRuntimeCalls; });
        Core::Helpers::Device::ratio = 2.0f;
        Core::Helpers::Device::OnRatioChanged.Add([&] { ++firstRuntimeCalls; });
        Core::Helpers::AppVersion::SetApplicationVersion("9.9.9");
        // Called before the listener below is added, so it does not raise the counter; only the
        // lock handler may do that in this block.
        Menus::Utils::SafeArea::AdsHeightChanged(168.0f);
        Menus::Utils::SafeArea::OnSafeAreaChanged.Add([&] { ++firstRuntimeCalls; });
        NimboManager::Advertisement::showAdsEvery = 5;
        NimboManager::Advertisement::autoAdsEnable = false;
        // Level 3 is asked for again in the second runtime, where an event kept from here would
        // still carry its id.
        NimboManager::Analytics::GetLevel(3, "first");
        NimboManager::IntegrationCheckers::Info::infos.emplace_back(nullptr);
        Talvex::Talvex::minions.emplace_back();
        TouchInput::PinchDetector::pinchDistance = 300.0f;
        TouchInput::TouchManager::SetPointerOverUIQuery([](int) { return true; });
        // The flag has to be on before SetCursorMode, which otherwise leaves the cursor unlocked
        // and the lock handler uncalled, as the second runtime shows.
        TouchInputHandler::USE_CURSOR_MODE = true;
        TouchInputHandler::SetPointerLockHandler([&](bool) { ++firstRuntimeCalls; });
        TouchInputHandler::SetCursorMode(TouchInputHandler::CursorMode::NAV3D);
        ASSERT_TRUE(Engine::Screen::SetDpi(400.0f));
        // With a density set and a stick activated, Dpi() reports 400; the second runtime sets
        // neither and must get the fallback.
        Engine::SceneObject::Create("Stick").AddComponent<VirtualJoysticks::VirtualJoystick>().Activate(true);
        ASSERT_FLOAT_EQ(VirtualJoysticks::VirtualJoystick::Dpi(), 400.0f);
        ASSERT_TRUE(TouchInputHandler::IsCursorLocked());
        ASSERT_EQ(firstRuntimeCalls, 1) << "the lock handler heard the first runtime's cursor mode";
    }
    // Drops whatever was counted up to and during the first runtime's teardown, so from here on a
    // count can only come from a listener that outlived it.
    firstRuntimeCalls = 0;

    Engine::Runtime second;
    // Each event that got a listener above is raised again, since a leftover listener shows itself
    // only when it is called.
    Core::DesignPatterns::EventBus::Get<Heard>()->Invoke();
    Core::Helpers::Device::OnRatioChanged.Invoke();
    Menus::Utils::SafeArea::OnSafeAreaChanged.Invoke();
    TouchInputHandler::SetCursorMode(TouchInputHandler::CursorMode::NAV3D);  // off: no cursor mode
    EXPECT_EQ(firstRuntimeCalls, 0) << "no listener of the first runtime is raised in the second";
    EXPECT_FALSE(TouchInputHandler::USE_CURSOR_MODE);
    EXPECT_FALSE(TouchInputHandler::IsCursorLocked());
    // The first runtime's query said true for any pointer, so false here means it is no longer
    // asked.
    EXPECT_FALSE(TouchInput::TouchManager::IsPointerOverUI(0));
    EXPECT_EQ(Core::Helpers::Device::ratio, 0.0f);
    EXPECT_EQ(Core::Helpers::AppVersion::ApplicationVersion(), "0.1.0");
    EXPECT_EQ(Menus::Utils::SafeArea::AdsHeight(), 0.0f);
    // This tells something only as long as the 5 set above differs from the default.
    EXPECT_EQ(NimboManager::Advertisement::showAdsEvery, NimboManager::Advertisement::DefaultAdsEvery);
    EXPECT_TRUE(NimboManager::Advertisement::autoAdsEnable);
    EXPECT_FALSE(NimboManager::Analytics::GetLevel(3, "").HasId()) << "a level event made afresh";
    EXPECT_TRUE(NimboManager::IntegrationCheckers::Info::infos.empty());
    EXPECT_TRUE(Talvex::Talvex::minions.empty());
    EXPECT_EQ(TouchInput::PinchDetector::pinchDistance, 0.0f);
    EXPECT_FLOAT_EQ(VirtualJoysticks::VirtualJoystick::Dpi(), VirtualJoysticks::VirtualJoystick::fallbackDpi);
}

}  // namespace
