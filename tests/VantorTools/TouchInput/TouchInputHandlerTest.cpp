/*
 * Exercises the handover between touch handler components, the one touch manager they share, and
 * the settings asset that steers it. A test scripts finger input through touches, runs frames, and
 * compares the recorded event names with an exact list, so order and repeats count too. The
 * manager is reached through static calls and can exist with no handler, running on default
 * settings; a handler that starts brings its own. Cursor locking is checked separately, through a
 * callback that records the requests.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"

using namespace Engine;
using namespace VantorTools::TouchInput;
using Testing::Lines;

namespace {

class TouchInputHandlerTest : public Testing::TouchFixture {};

TEST_F(TouchInputHandlerTest, ASecondHandlerReplacesTheFirstAndTheManagerKeepsItsSubscriptions) {
    SpawnHandler(true, "First");
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    events.Subscribe(manager);
    // Taken after the recorder has subscribed, so the later comparison shows subscriptions lost or
    // doubled in the handover.
    const std::size_t downSubscribers = manager.OnTouchDown.Count();

    // The finger goes down before the second handler exists, so the press is still unprocessed at
    // the handover; a second "down 0" would mean that the manager ran twice in that frame.
    touches->Down(0, {100, 100});
    TouchInputHandler& second = SpawnHandler(true, "Second");
    EXPECT_EQ(TouchInputHandler::INSTANCE(), &second);
    EXPECT_EQ(Frame(), (Lines{"down 0"})) << "the frame of the change is processed once";
    EXPECT_EQ(runtime->FindObject("First"), nullptr);
    EXPECT_NE(runtime->FindObject("Second"), nullptr);

    EXPECT_EQ(&TouchInputHandler::TOUCH_MANAGER(), &manager);
    EXPECT_EQ(manager.OnTouchDown.Count(), downSubscribers);
    touches->Up(0);
    EXPECT_EQ(Frame(), (Lines{"upNoDrag 0", "tap 0", "up 0"})) << "the touch goes on under the new handler";

    // A later handler on the same object takes the place of the component alone.
    runtime->BeginBatch();
    // The component gets its settings inside the batch, so both are in place when the batch ends.
    auto& third = second.Owner().AddComponent<TouchInputHandler>();
    third.Settings = settings.get();
    runtime->EndBatch();
    Frame();
    EXPECT_EQ(TouchInputHandler::INSTANCE(), &third);
    EXPECT_NE(runtime->FindObject("Second"), nullptr);
    EXPECT_EQ(third.Owner().GetComponents<TouchInputHandler>().size(), 1u);

    runtime->Destroy(third.Owner());
    Frame();
    EXPECT_EQ(TouchInputHandler::INSTANCE(), nullptr);
    // Asked through ExistingTouchManager(), as TOUCH_MANAGER() answers with a manager even where
    // no handler has run.
    EXPECT_EQ(TouchInputHandler::ExistingTouchManager(), &manager) << "the manager outlives its handlers";
}

TEST_F(TouchInputHandlerTest, AManagerAskedForBeforeAnyHandlerRunsOnDefaultsUntilAHandlerBringsItsSettings) {
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    EXPECT_TRUE(log.Contains("[TouchInput]"));
    EXPECT_TRUE(manager.UsesDefaultSettings());
    EXPECT_EQ(manager.Settings().swipeMinLength, 500.0f);
    events.withHeld = false;
    events.Subscribe(manager);

    settings->MaxSimultaneousTouch = 2;
    settings->swipeMinLength = 100.0f;
    // A share of the screen: on 1080 x 1920 px, half the width and the full height give the 540 x
    // 1920 checked below.
    settings->touchRectArea = Rect{0.0f, 0.0f, 0.5f, 1.0f};
    SpawnHandler();
    EXPECT_EQ(&TouchInputHandler::TOUCH_MANAGER(), &manager);
    EXPECT_FALSE(manager.UsesDefaultSettings());
    EXPECT_EQ(&manager.Settings(), settings.get());
    EXPECT_EQ(manager.InputRect(), (Rect{0, 0, 540, 1920}));

    touches->Down(1, {100, 100});  // finger 1 has a slot now
    Frame();
    // 300 - 100 = 200 px, above the asset's 100 but below the default 500, so the swipe proves
    // that the asset is in force.
    touches->Move(1, {300, 100});
    Frame();
    touches->Up(1);
    EXPECT_EQ(Frame(), (Lines{"upNoDrag 1", "tap 1", "up 1", "swipe RIGHT"})) << "200 px is a swipe now";
}

TEST_F(TouchInputHandlerTest, AManagerWhoseAssetIsGoneGoesOnWithTheDefaults) {
    auto asset = std::make_unique<TouchManagerSettings>();
    asset->swipeMinLength = 50.0f;
    TouchManager manager(*asset);
    EXPECT_EQ(manager.Settings().swipeMinLength, 50.0f);
    // Destroys the asset while the manager still refers to it; the manager has to notice, and the
    // minimum goes from 50 back to 500.
    asset.reset();
    EXPECT_EQ(manager.Settings().swipeMinLength, 500.0f);
    EXPECT_TRUE(manager.UsesDefaultSettings());
    EXPECT_TRUE(log.Contains("[TouchInput]"));
}

TEST_F(TouchInputHandlerTest, TheGameSettingsAssetAndAHandlerLoadFromFiles) {
    AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    auto* asset = AssetDatabase::Load<TouchManagerSettings>("TouchManagerSettings");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->useRectZone);
    EXPECT_EQ(asset->touchRectArea, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(asset->MaxSimultaneousTouch, 1);
    EXPECT_TRUE(asset->overrideDoubleTouchMode);
    EXPECT_FLOAT_EQ(asset->TapTreshold, 0.1f);
    EXPECT_FLOAT_EQ(asset->swipeMinLength, 500.0f);

    const Json scene = Json::parse(R"({"name": "Touch", "objects": [
        {"id": 1, "name": "TouchInput", "components": [{"type": "VantorTools::TouchInput::TouchInputHandler",
          "fields": {"Settings": {"asset": "TouchManagerSettings"}, "autoEnabledOnStart": true}}]}]})");
    const SceneLoadResult result = SceneFile::Load(scene, "Touch.scene.json", runtime->ActiveScene());
    EXPECT_TRUE(result.errors.empty()) << testing::PrintToString(result.errors);
    TouchInputHandler* handler = TouchInputHandler::INSTANCE();
    ASSERT_NE(handler, nullptr);
    // Compared by address: the direct load and the scene's reference by name must give one shared
    // object.
    EXPECT_EQ(handler->Settings.Get(), asset);
    EXPECT_TRUE(handler->IsInputActive()) << "input is live from the start of the scene";
    EXPECT_EQ(&TouchInputHandler::TOUCH_MANAGER().Settings(), asset);
}

TEST_F(TouchInputHandlerTest, CursorModeLocksThePointerOnlyWhenEnabled) {
    std::vector<bool> requests;
    TouchInputHandler::SetPointerLockHandler([&](bool locked) { requests.push_back(locked); });
    TouchInputHandler::SetCursorMode(TouchInputHandler::CursorMode::NAV3D);
    // Cursor mode is still off at this point, so the call makes no request and leaves the pointer
    // unlocked.
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(TouchInputHandler::IsCursorLocked());

    TouchInputHandler::USE_CURSOR_MODE = true;
    TouchInputHandler::SetCursorMode(TouchInputHandler::CursorMode::NAV3D);
    EXPECT_TRUE(TouchInputHandler::IsCursorLocked());
    TouchInputHandler::SetCursorMode(TouchInputHandler::CursorMode::MENU);
    EXPECT_FALSE(TouchInputHandler::IsCursorLocked());
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));
}

}  // namespace
