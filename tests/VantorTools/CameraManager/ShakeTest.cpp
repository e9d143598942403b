/*
 * Drives camera shakes through whole frames of game time and checks how they fade, how they answer
 * a stop, what matrices they give and how those reach the camera's view. A shake is started
 * through the manager, which returns a pointer, while the composition after a frame destroys
 * shakes that are done. A raw pointer is therefore good only until its shake ends, so the tests
 * take an Engine::Ref beforehand where they need to see it go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CameraFixture.h"
#include "engine/Core/Time.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Smooth = VantorTools::CameraManager::Shake::SmoothTypes;
using Noise = VantorTools::CameraManager::Shake::NoiseTypes;

// The z extent is zero on purpose: a later check relies on a shake never moving the view along z.
const Engine::Vector3 kMove{1.0f, 2.0f, 0.0f};
const Engine::Vector3 kTurn{0.0f, 0.0f, 4.0f};

class ShakeTest : public Testing::CameraFixture {
protected:
    // Seconds of game time.
    void Wait(float seconds) { Steps(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Reads y, where kMove is 2, so a fade factor f shows up as 2 * f and full strength as 2.0.
    static float Amplitude(const Shake& shake) { return shake.MoveAmplitude().y; }
};

TEST_F(ShakeTest, ALoopFadesInOverASecondHoldsAndFadesOutWhenStopped) {
    // Leaving out the duration makes this a loop, so the fade-out half of EaseInOut is dropped
    // until Stop asks for one.
    Shake* shake = manager->ShakePlay(Smooth::EaseInOut, Noise::Perlin, kMove, kTurn, 10.0f);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->Smooth(), Smooth::EaseIn) << "a loop fades in but not out";
    EXPECT_FLOAT_EQ(Amplitude(*shake), 0.0f);
    Wait(0.5f);
    // The fade-in follows a quarter sine over one second: at 0.5 s it is 2 * sin(pi/4), about
    // 1.414.
    EXPECT_NEAR(Amplitude(*shake), 2.0f * std::sin(0.5f * 1.5707964f), 1e-4f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(Amplitude(*shake), 2.0f);
    Wait(3.0f);
    EXPECT_FLOAT_EQ(Amplitude(*shake), 2.0f);
    EXPECT_FALSE(shake->IsDone());

    shake->Stop(false);
    EXPECT_FLOAT_EQ(Amplitude(*shake), 2.0f) << "the fade-out starts from full";
    Wait(0.5f);
    // The fade-out is one minus the same sine, so halfway it gives 2 * (1 - 0.707), about 0.586,
    // and not the 1.414 of the fade-in.
    EXPECT_NEAR(Amplitude(*shake), 2.0f * (1.0f - std::sin(0.5f * 1.5707964f)), 1e-4f);
    EXPECT_TRUE(camera->HasWorldToCameraOverride()) << "still composed while it fades";
    // Taken while the shake is still alive; after the next wait the raw pointer dangles and only
    // the handle may be asked.
    const Engine::Ref<Shake> handle(shake);
    Wait(0.5f);
    EXPECT_FALSE(handle) << "done, and destroyed by the composition";
    EXPECT_TRUE(CameraManager::Shakes().empty());
    Steps(1);
    EXPECT_FALSE(camera->HasWorldToCameraOverride()) << "the view follows the camera again";
}

TEST_F(ShakeTest, StopImmediatelyEndsALoopAtTheNextComposition) {
    Shake* shake = manager->ShakePlay(Smooth::Constant, Noise::Sin, kMove, kTurn, 5.0f);
    Wait(2.0f);
    shake->Stop(true);
    // Stop(true) marks the shake done at once, but it stays in the list until a frame composes,
    // hence the step before the next check.
    EXPECT_TRUE(shake->IsDone());
    Steps(1);
    EXPECT_TRUE(CameraManager::Shakes().empty());
}

TEST_F(ShakeTest, OneShotsIgnoreStopUpToASecondAndFadeOutFromFullAfterIt) {
    Shake* brief = manager->ShakePlay(Smooth::EaseOut, Noise::Perlin, kMove, kTurn, 10.0f, 0.8f);
    Shake* longer = manager->ShakePlay(Smooth::EaseInOut, Noise::Perlin, kMove, kTurn, 10.0f, 3.0f);
    Wait(0.4f);
    // At 0.4 s of a 0.8 s shake the stop has no effect: the duration stays 0.8 and the shake is
    // gone by the 1.0 s mark.
    brief->Stop(true);
    EXPECT_FALSE(brief->IsDone()) << "left to finish on its own";
    EXPECT_FLOAT_EQ(brief->Duration(), 0.8f);
    Wait(0.6f);
    EXPECT_EQ(CameraManager::Shakes().size(), 1u);

    // Stopped one second into its three, the shake swaps the two seconds left for a one-second
    // fade-out from full strength.
    longer->Stop(false);
    EXPECT_EQ(longer->Smooth(), Smooth::EaseOut);
    EXPECT_FLOAT_EQ(Amplitude(*longer), 2.0f);
    const Engine::Ref<Shake> handle(longer);
    // 59 frames, one short of the second, so the single step below pins the exact frame in which
    // the shake ends.
    Wait(59.0f / 60.0f);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->IsDone());
    Steps(1);
    EXPECT_FALSE(handle) << "faded out in a second";

    // An explicit zero is not the same as no duration: it ends the shake at once instead of making
    // a loop.
    Shake* instant = manager->ShakePlay(Smooth::Constant, Noise::Sin, kMove, kTurn, 10.0f, 0.0f);
    EXPECT_TRUE(instant->IsDone()) << "no duration: done at once";
}

TEST_F(ShakeTest, ZeroExtentsLeaveThatPartOfTheMatrixAlone) {
    Shake* turning = manager->ShakePlay(Smooth::Constant, Noise::Sin, Engine::Vector3(0.0f), kTurn, 3.0f);
    Shake* moving = manager->ShakePlay(Smooth::Constant, Noise::Sin, kMove, Engine::Vector3(0.0f), 3.0f);
    Wait(0.3f);
    const Engine::Matrix4x4 turned = turning->ComputeMatrix();
    EXPECT_EQ(Engine::Vector3(turned[3]), Engine::Vector3(0.0f)) << "rotates only";
    // Column 0, row 1 is the sine part of a turn about z, the only axis kTurn uses, so a value
    // other than zero shows a rotation.
    EXPECT_GT(std::abs(turned[0][1]), 1e-4f);
    const Engine::Matrix4x4 moved = moving->ComputeMatrix();
    EXPECT_EQ(glm::mat3(moved), glm::mat3(1.0f)) << "moves only";
    EXPECT_GT(std::abs(moved[3][0]) + std::abs(moved[3][1]), 1e-4f);
    EXPECT_FLOAT_EQ(moved[3][2], 0.0f);
}

TEST_F(ShakeTest, RunningShakesAreComposedInViewSpaceAfterEveryFrame) {
    Steps(5);
    EXPECT_FALSE(camera->HasWorldToCameraOverride()) << "never written without a shake";
    camera->GetTransform().SetPosition({2.0f, 3.0f, 4.0f});
    Shake* older = manager->ShakePlay(Smooth::Constant, Noise::Sin, kMove, kTurn, 2.0f);
    Shake* newer = manager->ShakePlay(Smooth::Constant, Noise::Perlin, kMove, kTurn, 7.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Steps(1);
        // Read from right to left: world to camera space, the z flip into view space, then the
        // older shake and last the newer one. Turns and moves do not commute, so swapping the
        // shakes would give another matrix.
        const Engine::Matrix4x4 expected = newer->ComputeMatrix() * older->ComputeMatrix() *
                                           glm::scale(Engine::Matrix4x4(1.0f), Engine::Vector3(1.0f, 1.0f, -1.0f)) *
                                           camera->GetTransform().WorldToLocalMatrix();
        ASSERT_TRUE(camera->HasWorldToCameraOverride());
        const Engine::Matrix4x4 view = camera->WorldToCameraMatrix();
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(view[column][row], expected[column][row], 1e-4f);
        }
    }
    manager->ShakeStopAll(true);
    Steps(1);
    EXPECT_FALSE(camera->HasWorldToCameraOverride());
}

TEST_F(ShakeTest, AShakeThatCannotBePlayedIsOneErrorAndNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float speed, duration;
        Engine::Vector3 move;
    };
    // NaN gets its own cases because every ordered comparison with it is false, so a plain "less
    // than zero" test would let it through.
    for (const Case& c : {Case{"negative speed", -1.0f, 1.0f, kMove}, Case{"NaN speed", nan, 1.0f, kMove},
                          Case{"negative duration", 1.0f, -2.0f, kMove}, Case{"NaN duration", 1.0f, nan, kMove},
                          Case{"NaN extent", 1.0f, 1.0f, {nan, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one below belongs to this case alone.
        log.Clear();
        EXPECT_EQ(manager->ShakePlay(Smooth::Constant, Noise::Sin, c.move, kTurn, c.speed, c.duration), nullptr);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
    EXPECT_TRUE(CameraManager::Shakes().empty());
    Steps(2);
    EXPECT_FALSE(camera->HasWorldToCameraOverride());
}

}  // namespace
