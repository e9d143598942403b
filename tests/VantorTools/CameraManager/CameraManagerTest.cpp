/*
 * Tests how the camera manager finds managed cameras and moves the view from one to another. A
 * transition touches three things: the active state and priority of the managed cameras, the blend
 * in the brain, and a timer that ends in the callback. The tests follow these separately, because
 * the blend runs on game time and the callback on real time. Steps are counted at 60 a second, and
 * the brain starts a blend in the first step after the request, hence counts such as 31 for half a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "CameraFixture.h"
#include "VantorTools/CameraManager/ManagedFreeLook.h"
#include "engine/Assets/AssetDatabase.h"
#include "support/TempFolder.h"

namespace {

using VantorTools::CameraManager::ManagedFreeLook;
using UpdateDurationTypes = VantorTools::CameraManager::Transition::UpdateDurationTypes;

class CameraManagerTest : public Testing::CameraFixture {};

TEST_F(CameraManagerTest, LookupsFindTheLastOfEqualNamesAndBadOnesSaySo) {
    ManagedCamera& older = Make("Twin");
    ManagedCamera& newer = Make("Twin");
    // Names may repeat: a lookup by name gives the newest, while an index follows the order of
    // creation.
    EXPECT_EQ(manager->GetManagedCamera("Twin"), &newer);
    EXPECT_EQ(manager->GetManagedCamera(0), &older);
    ASSERT_EQ(manager->ManagedCamera().size(), 2u);

    log.Clear();
    EXPECT_EQ(manager->GetManagedCamera(-1), nullptr);
    EXPECT_EQ(manager->GetManagedCamera(2), nullptr);
    EXPECT_EQ(manager->GetManagedCamera("Nobody"), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find camera at index -1!"));
    EXPECT_TRUE(log.Contains("Unable to find camera at index 2!"));
    EXPECT_TRUE(log.Contains("Unable to find camera Nobody!"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);

    // The older twin is found again, so the newer one had hidden its entry and not replaced it.
    Engine::DestroyImmediate(newer.Owner());
    EXPECT_EQ(manager->GetManagedCamera("Twin"), &older) << "a destroyed camera leaves the registry";
}

TEST_F(CameraManagerTest, ManagedCamerasStartDeactivatedAtPriorityMinusOne) {
    ManagedCamera& managed = Make("Idle");
    EXPECT_FALSE(managed.IsActivated());
    EXPECT_FALSE(managed.Owner().ActiveSelf());
    EXPECT_EQ(managed.VirtualCameraBase()->Priority(), -1);
    EXPECT_EQ(manager->CurrentManagedCamera(), nullptr);
}

TEST_F(CameraManagerTest, TheFirstTransitionSwitchesOnWithoutABlendOrACallback) {
    ManagedCamera& managed = Make("Start", {3.0f, 0.0f, 0.0f});
    int called = 0;
    // Asks for a second and a callback, but there is no camera to come from. The 120 steps below
    // give a blend or a callback twice the time it would need to show itself.
    managed.Transition(1.0f, [&] { ++called; });
    EXPECT_EQ(manager->CurrentManagedCamera(), &managed);
    EXPECT_TRUE(managed.Owner().ActiveSelf());
    EXPECT_EQ(managed.VirtualCameraBase()->Priority(), -1) << "the first current camera keeps -1";
    Steps(120);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(manager->CurrentTransition(), nullptr);
}

TEST_F(CameraManagerTest, ATransitionToTheCurrentCameraDoesNothing) {
    TwoCameras();
    int called = 0;
    // A transition of 0 s calls back within the request, so a count of 0 shows that this one was
    // dropped and not just delayed.
    first->Transition(0.0f, [&] { ++called; });
    Steps(2);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(manager->CurrentTransition(), nullptr);
}

TEST_F(CameraManagerTest, ATransitionBlendsSwapsPrioritiesAndCallsBackOnceOnRealTime) {
    TwoCameras();
    int called = 0;
    runtime->SetTimeScale(0.5f);  // the blend runs on game time, the callback on real time
    manager->Transition(second, 1.0f, Engine::BlendStyle::Linear, [&] { ++called; });
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->VirtualCameraBase()->Priority(), -1);
    EXPECT_EQ(second->VirtualCameraBase()->Priority(), 1);
    EXPECT_EQ(brain->DefaultBlend().style, Engine::BlendStyle::Linear);
    // One step starts the blend and 30 more make half a second. At half speed that is 0.25 s of
    // game time, so x is -10 + 20 × 0.25 = -5.
    Steps(31);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(X(), -5.0f, 0.2f) << "a quarter of the way at half speed";
    // Progression follows real time, so it is at a half while the picture has moved a quarter.
    EXPECT_NEAR(manager->CurrentTransition()->Progression(), 0.5f, 0.02f);
    EXPECT_EQ(called, 0);
    // Together 61 steps, a full second of real time: the callback runs now, though the blend on
    // game time is only about half done.
    Steps(30);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Progression(), 1.0f);
    Steps(60);
    EXPECT_EQ(called, 1);
}

TEST_F(CameraManagerTest, ASecondTransitionDuringABlendStopsTheFirstWithoutItsCallback) {
    TwoCameras();
    ManagedCamera& third = Make("Third", {0.0f, 0.0f, 10.0f});
    int firstCalled = 0;
    int secondCalled = 0;
    manager->Transition(second, 1.0f, [&] { ++firstCalled; });
    // A third of a second, well inside the first blend.
    Steps(20);
    manager->Transition(&third, 0.5f, [&] { ++secondCalled; });
    EXPECT_FALSE(second->Owner().ActiveSelf());
    // Two seconds, past the end of both durations, so a callback of the stopped transition would
    // have come by now.
    Steps(120);
    EXPECT_EQ(firstCalled, 0);
    EXPECT_EQ(secondCalled, 1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), third.VirtualCameraBase());
}

TEST_F(CameraManagerTest, ZeroSecondsCallsBackDuringTheRequestAndKillCallsBackOnce) {
    TwoCameras();
    int called = 0;
    // The first 0.0 s request after the cameras are set up: the callback has run by the time
    // Transition returns.
    manager->Transition(second, 0.0f, [&] { ++called; });
    EXPECT_EQ(called, 1) << "inside Play";

    first->Transition(1.0f, [&] { ++called; });
    Transition* running = manager->CurrentTransition();
    // Kill(true) runs the callback within the call, making the count 2. The repeat finds it
    // already used.
    running->Kill(true);
    running->Kill(true);
    EXPECT_EQ(called, 2);
    Steps(90);
    EXPECT_EQ(called, 2) << "a killed transition never calls back";

    second->Transition(0.1f, [&] { ++called; });
    // Ten steps pass the 6 that 0.1 s takes, so the transition ends by itself. It stays available
    // as the current one, and killing it then must not call back again.
    Steps(10);
    EXPECT_EQ(called, 3);
    manager->CurrentTransition()->Kill(true);
    EXPECT_EQ(called, 3) << "after it finished";
}

TEST_F(CameraManagerTest, SpeedGivesTheDurationFromTheRenderingCameraCappedWhenAsked) {
    TwoCameras();  // the rendering camera is at the first camera, x -10
    ManagedCamera& far = Make("Far", {20.0f, 0.0f, 0.0f});
    // From x -10 to x 20 is 30 units; 30 / 5 = 6 s, which the limit of 2 s cuts short.
    far.TransitionBySpeed(5.0f, 2.0f, Engine::BlendStyle::Linear, {});
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 2.0f) << "30 units at 5 a second, capped at 2";
    // Lets the 2 s blend finish, so the rendering camera stands at x 20. The way back is again 30
    // units, and 30 / 10 = 3 s with no limit given.
    Steps(130);
    first->TransitionBySpeed(10.0f, {});
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 3.0f);

    // Placed exactly where the rendering camera is: a distance of 0 gives 0 s, and so the callback
    // runs within the request.
    ManagedCamera& here = Make("Here", camera->GetTransform().Position());
    int called = 0;
    here.TransitionBySpeed(5.0f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), [&] { ++called; });
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 0.0f);
    EXPECT_EQ(called, 1);

    log.Clear();
    // A negative speed would give a negative duration; the manager logs one error with the
    // camera's name and uses 0 s.
    far.TransitionBySpeed(-1.0f, {});
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 0.0f) << "a bad speed cuts";
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Far"));
}

// The new duration is compared with the time that remains, not with the blend's full length. At
// 0.7 of 1 s, 0.3 s remain: Longer takes 0.5 although it is below 1, and refuses 0.2. Shorter does
// the reverse, and Both takes the value as it is.
TEST_F(CameraManagerTest, UpdateDurationChangesTheBrainsBlendByItsRule) {
    struct Case {
        float duration;
        UpdateDurationTypes type;
        float expectedDuration;
    };
    // 0.3 s of a 1 s blend remain in each case.
    const Case cases[] = {{0.2f, UpdateDurationTypes::Longer, 1.0f},
                          {0.5f, UpdateDurationTypes::Longer, 0.5f},
                          {0.5f, UpdateDurationTypes::Shorter, 1.0f},
                          {0.2f, UpdateDurationTypes::Shorter, 0.2f},
                          {0.1f, UpdateDurationTypes::Both, 0.1f}};
    TwoCameras();
    bool toSecond = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedDuration);
        (toSecond ? second : first)->Transition(1.0f, Engine::BlendStyle::Linear, {});
        // Alternates the target, since a transition to the current camera does nothing.
        toSecond = !toSecond;
        Steps(43);  // the blend starts in the first of these frames
        Engine::CameraBlend* blend = brain->ActiveBlend();
        ASSERT_NE(blend, nullptr);
        // The steps bring the blend only close to 0.7 s; setting it makes the remaining time
        // exact.
        blend->SetTimeInBlend(0.7f);
        manager->UpdateCurrentTransitionDuration(c.duration, c.type);
        EXPECT_FLOAT_EQ(blend->Duration(), c.expectedDuration);
        // For the change to 0.5 s the time becomes 0.35 s, so the picture does not jump when the
        // length changes.
        EXPECT_FLOAT_EQ(blend->TimeInBlend() / blend->Duration(), 0.7f) << "the fraction done is kept";
        // Ends the blend by hand, and the steps after it also use up the rest of the transition's
        // second, so the next case starts from rest.
        blend->SetTimeInBlend(blend->Duration());
        Steps(70);
    }
    EXPECT_FALSE(brain->IsBlending());
    manager->UpdateCurrentTransitionDuration(5.0f, UpdateDurationTypes::Both);  // no blend: nothing to change
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraManagerTest, AnUnplayableTransitionIsOneErrorNamingItAndACut) {
    Testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "data");
    // Each asset loads, but cannot be played: one has a negative duration, the other asks for a
    // custom style without giving a curve.
    const std::pair<const char*, const char*> assets[] = {
        {"Backwards", R"({"duration": -1, "style": "Linear"})"},
        {"Shapeless", R"({"duration": 1, "style": "Custom"})"},
    };
    for (const auto& [name, fields] : assets) {
        std::ofstream(folder.Path() / "data" / (std::string(name) + ".asset.json"))
            << R"({"type": "VantorTools::CameraManager::Transition", "fields": )" << fields << "}";
    }
    Engine::AssetDatabase::SetRoot(folder.Path().string());
    TwoCameras();
    // The target has to change from case to case, or the second request would go to the current
    // camera and be ignored.
    bool toSecond = true;
    for (const auto& [name, fields] : assets) {
        SCOPED_TRACE(name);
        log.Clear();
        Transition* asset = Engine::AssetDatabase::Load<Transition>(name);
        ASSERT_NE(asset, nullptr);
        int called = 0;
        manager->Transition(toSecond ? second : first, asset, [&] { ++called; });
        ManagedCamera* target = toSecond ? second : first;
        toSecond = !toSecond;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(name));
        EXPECT_EQ(called, 1) << "a cut calls back at once";
        Steps(1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_FLOAT_EQ(X(), target->GetTransform().Position().x);
        // The cut is decided while playing: the asset still holds its own -1 or 1 afterwards.
        EXPECT_FLOAT_EQ(asset->Duration(), std::string(name) == "Backwards" ? -1.0f : 1.0f)
            << "the asset is not changed";
    }

    // A style no file can name (the loader refuses those, naming the file) made in code.
    log.Clear();
    // The local variable owns the transition and keeps it alive through the step below, as the
    // manager is handed a plain pointer.
    const auto unknown = Transition::Create(1.0f, static_cast<Engine::BlendStyle>(12));
    manager->Transition(toSecond ? second : first, unknown.get(), {});
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("unknown style 12"));
    Steps(1);
    EXPECT_FALSE(brain->IsBlending());
    // These assets came from this test's own folder, so they are dropped before another test loads
    // by name.
    Engine::AssetDatabase::UnloadAll();
}

TEST_F(CameraManagerTest, AFileWithAnUnknownStyleIsTheLoadersErrorNamingItAndKeepsTheDefaultStyle) {
    Testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "data");
    // The duration is valid and only the style is not, which shows that one bad field does not
    // cost the others.
    std::ofstream(folder.Path() / "data" / "Bouncy.asset.json")
        << R"({"type": "VantorTools::CameraManager::Transition", "fields": {"duration": 0.25, "style": "Bouncy"}})";
    Engine::AssetDatabase::SetRoot(folder.Path().string());
    log.Clear();
    const Transition* bouncy = Engine::AssetDatabase::Load<Transition>("Bouncy");
    ASSERT_NE(bouncy, nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Bouncy.asset.json"));
    EXPECT_EQ(bouncy->Style(), Engine::BlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(bouncy->Duration(), 0.25f);
    Engine::AssetDatabase::UnloadAll();
}

TEST_F(CameraManagerTest, AVariantOverAnotherKindOfCameraIsOneErrorNamingItAndStillSwitches) {
    log.Clear();
    // A free look wrapper over a plain virtual camera. The mismatch is reported during creation,
    // before anything asks for the camera.
    ManagedFreeLook& wrong = Make<ManagedFreeLook, Engine::VirtualCamera>("NotAnOrbit", {4.0f, 0.0f, 0.0f});
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("NotAnOrbit"));
    EXPECT_EQ(wrong.FreeLook(), nullptr);
    ASSERT_NE(wrong.VirtualCameraBase(), nullptr);
    // Switching needs only the base camera, which was found, so the view still moves to x 4. As
    // the first transition it does not blend, and one step is enough.
    wrong.Transition({});
    Steps(1);
    EXPECT_FLOAT_EQ(X(), 4.0f);

    ManagedFreeLook& right = Make<ManagedFreeLook, Engine::FreeLook>("Orbit");
    EXPECT_NE(right.FreeLook(), nullptr);
    // With the matching kind, both accessors give the same component, one by its own type and one
    // by its base.
    EXPECT_EQ(right.VirtualCameraBase(), right.FreeLook());
}

}  // namespace
