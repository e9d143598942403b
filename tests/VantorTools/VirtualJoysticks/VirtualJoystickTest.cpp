/*
 * Runs the virtual joystick through touches and checks where its base and stick stand and what
 * readings it gives. Spawn() builds a joystick at kRest and hooks its events to two lists; a test
 * then sets finger input, runs a frame and reads the joystick, the lists or both. Drags are often
 * written in units of kR, the travel radius in pixels, so an offset of kR from the base is a
 * reading of 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VantorTools/TouchInput/TouchFixture.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "support/ExpectNear.h"

namespace {

using VantorTools::VirtualJoysticks::JoystickInput;
using VantorTools::VirtualJoysticks::JoystickTap;
using VantorTools::VirtualJoysticks::VirtualJoystick;
using Types = VirtualJoystick::JoystickTypes;
using DeadZones = VirtualJoystick::DeadZoneTypes;
using Engine::Vector2;

constexpr Vector2 kRest{540.0f, 300.0f};
constexpr float kR = 100.0f;  // 1 cm at 254 dpi

class JoystickFixture : public Testing::TouchFixture {
protected:
    // Screen values are set before a joystick activates, as activation is what measures the
    // density: 254 / 2.54 = 100 px per cm with native and rendered size equal.
    void SetUp() override {
        TouchFixture::SetUp();
        ASSERT_TRUE(Engine::Screen::SetNativeResolution(Engine::Screen::Width(), Engine::Screen::Height()));
        ASSERT_TRUE(Engine::Screen::SetDpi(254.0f));
        Start();
    }

    // Configures the joystick inside a batch, so that type, dead zone and position are in place
    // before the frame at the end starts it. The listeners are added ahead of that frame, so they
    // catch events from the first frame on.
    VirtualJoystick& Spawn(Types type, DeadZones deadZone = DeadZones::None) {
        runtime->BeginBatch();
        Engine::SceneObject& object = runtime->CreateObject("Joystick");
        object.GetTransform().SetPosition({kRest, 0.0f});
        VirtualJoystick& joystick = object.AddComponent<VirtualJoystick>();
        joystick.joystickType = type;
        joystick.deadZoneType = deadZone;
        runtime->EndBatch();
        joystick.OnInput.Add([this](const JoystickInput& in) { inputs.push_back(in); });
        joystick.OnTap.Add([this](const JoystickTap& tap) { taps.push_back(tap.Position); });
        Frame();  // starts (activates) and captures the rest position
        return joystick;
    }

    // Both lists are shared by the joysticks of a test, so loops over cases deactivate the old
    // joystick and clear inputs before the next.
    std::vector<JoystickInput> inputs;
    std::vector<Vector2> taps;
};

TEST_F(JoystickFixture, ActivationMeasuresTheDensityInPixelsPerCentimetre) {
    VirtualJoystick& joystick = Spawn(Types::Default);
    EXPECT_TRUE(joystick.IsActivated());
    EXPECT_FLOAT_EQ(VirtualJoystick::PxPerCm(), 100.0f);
    EXPECT_FLOAT_EQ(joystick.MovementRadiusPixels(), kR);
    // 540 of 1080 px gives a scale of 0.5, and 100 * 0.5 = 50 px per cm; the joystick is activated
    // again so that the density is measured anew.
    ASSERT_TRUE(Engine::Screen::SetResolution(540, 960));  // rendering at half the native width
    joystick.Activate(true);
    EXPECT_FLOAT_EQ(VirtualJoystick::PxPerCm(), 50.0f);
}

// Where the base is at touch down, while dragged past the radius and after release, for every type.
TEST_F(JoystickFixture, PlacementByType) {
    struct Case {
        Types type;
        Vector2 baseAtDown;
        bool baseTrails;  // the base follows the finger past the radius
        // Not read where baseTrails is set, as such a base stays wherever the drag left it; (-1,
        // -1) merely fills the slot.
        Vector2 baseAfterUp;
    };
    // 60 px right of and 20 px above kRest, about 63 px away, so the fixed joystick's grab circle
    // takes it too.
    const Vector2 down{600.0f, 320.0f};
    const Vector2 far = down + Vector2(2.0f * kR, 0.0f);
    const Case cases[] = {{Types::Default, down, false, down},
                          {Types::Follow, down, true, {-1.0f, -1.0f}},
                          {Types::Fixed, kRest, false, kRest},
                          {Types::Reset, down, false, kRest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        VirtualJoystick& joystick = Spawn(c.type);
        touches->Down(0, down);
        Frame();
        EXPECT_TRUE(joystick.IsFingerOnScreen());
        Testing::ExpectNear(joystick.StartPosition(), c.baseAtDown, 1e-3f, "base at down");
        // A fixed base is not moved under the finger, which is off centre from the start, so zero
        // is not expected of it.
        if (c.type != Types::Fixed) {
            Testing::ExpectNear(joystick.Input(), {0.0f, 0.0f}, 1e-3f, "no reading before the finger moves");
        }

        touches->Move(0, far);
        Frame();
        EXPECT_FLOAT_EQ(joystick.InputMagnitude(), 1.0f);
        Testing::ExpectNear(joystick.Input(), joystick.InputNormalized(), 1e-3f, "value is the direction");
        ASSERT_FALSE(inputs.empty());
        EXPECT_FLOAT_EQ(inputs.back().Magnitude, 1.0f);
        // Measured from the base at touch down, even for a trailing base: (200, 0) / 100 = (2, 0),
        // and for the fixed one (260, 20) / 100 = (2.6, 0.2).
        const Vector2 raw = (far - c.baseAtDown) / kR;
        Testing::ExpectNear(joystick.InputRaw(), raw, 1e-3f, "the raw reading is not clamped");
        if (c.baseTrails) {
            EXPECT_GT(joystick.StartPosition().x, c.baseAtDown.x) << "base trails the finger";
            Testing::ExpectNear(joystick.CurrentPosition(), far, 1e-3f, "stick stays at the finger");
        } else {
            Testing::ExpectNear(joystick.StartPosition(), c.baseAtDown, 1e-3f, "base stays");
            Testing::ExpectNear(joystick.CurrentPosition(), c.baseAtDown + kR * glm::normalize(raw), 1e-3f,
                                "stick clamped to the circle");
        }

        const Vector2 baseBeforeUp = joystick.StartPosition();
        touches->Up(0, far);
        Frame();
        EXPECT_FALSE(joystick.IsFingerOnScreen());
        Testing::ExpectNear(joystick.StartPosition(), c.baseTrails ? baseBeforeUp : c.baseAfterUp, 1e-3f,
                            "base after release");
        Testing::ExpectNear(joystick.CurrentPosition(), joystick.StartPosition(), 1e-3f, "stick back on the base");
        Testing::ExpectNear(joystick.Input(), {0.0f, 0.0f}, 1e-3f, "reading cleared");
        joystick.Deactivate(false);
        inputs.clear();
    }
}

TEST_F(JoystickFixture, DeadZonePolicies) {
    // Per frame of a drag: 0.05 R, 0.5 R, back to 0.05 R, then the same spot again.
    const float offsets[] = {0.05f, 0.5f, 0.05f, 0.05f};
    struct Case {
        DeadZones deadZone;
        std::vector<bool> firing;
    };
    // The threshold lies between 0.05 and 0.5. First holds readings back until it has been passed
    // once and then lets small ones through; Every tests it again in each frame. With None, the
    // unmoved fourth frame still fires, so a held finger goes on giving readings.
    const Case cases[] = {{DeadZones::None, {true, true, true, true}},
                          {DeadZones::First, {false, true, true, true}},
                          {DeadZones::Every, {false, true, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.deadZone));
        VirtualJoystick& joystick = Spawn(Types::Fixed, c.deadZone);
        touches->Down(0, kRest);
        Frame();
        EXPECT_TRUE(inputs.empty()) << "a finger that has not moved gives no reading, even without a dead zone";
        std::vector<bool> firing;
        for (float offset : offsets) {
            touches->Move(0, kRest + Vector2(0.0f, offset * kR));
            // Cleared right before the frame, so a filled list means a reading from this frame and
            // no earlier one.
            inputs.clear();
            Frame();
            firing.push_back(!inputs.empty());
            EXPECT_EQ(joystick.InputIsMinValid(), !inputs.empty());
        }
        EXPECT_EQ(firing, c.firing);
        touches->Up(0);
        Frame();
        EXPECT_FALSE(joystick.InputIsMinValid());
        joystick.Deactivate(false);
        inputs.clear();
    }
}

TEST_F(JoystickFixture, InputDeltaIsTheLastHeldMovementInRadii) {
    VirtualJoystick& joystick = Spawn(Types::Default);
    touches->Down(0, {500.0f, 500.0f});
    Frame();
    Testing::ExpectNear(joystick.InputDelta(), {0.0f, 0.0f}, 1e-3f, "down frame");
    touches->Move(0, {530.0f, 490.0f});
    Frame();
    Testing::ExpectNear(joystick.InputDelta(), {0.3f, -0.1f}, 1e-3f, "moved");
    Frame();
    Testing::ExpectNear(joystick.InputDelta(), {0.0f, 0.0f}, 1e-3f, "held still");
    // From 530 to 480 is -50 px, so -0.5: the delta counts from the last frame; from the base at
    // 500 it would be -0.2.
    touches->Move(0, {480.0f, 490.0f});
    Frame();
    Testing::ExpectNear(joystick.InputDelta(), {-0.5f, 0.0f}, 1e-3f, "moved back");
    touches->Up(0);
    Frame();
    Testing::ExpectNear(joystick.InputDelta(), {0.0f, 0.0f}, 1e-3f, "released");
}

TEST_F(JoystickFixture, FixedGrabCircleAndTapPassThrough) {
    VirtualJoystick& joystick = Spawn(Types::Fixed);
    // The grab circle becomes 1 + 0.5 = 1.5 cm, or 150 px: a touch at 160 px is ignored and one at
    // 140 px is taken, although it lies beyond the travel of 100 px.
    joystick.fixedExtraRadius = 0.5f;
    touches->Tap(0, kRest + Vector2(1.6f * kR, 0.0f));  // outside 1 + 0.5 cm
    Frames(3);
    EXPECT_FALSE(joystick.IsFingerOnScreen());
    ASSERT_EQ(taps.size(), 1u) << "the tap passes through though the stick ignored it";
    Testing::ExpectNear(taps[0], kRest + Vector2(1.6f * kR, 0.0f), 1e-3f, "tap position");

    touches->Down(0, kRest + Vector2(1.4f * kR, 0.0f));
    Frame();
    EXPECT_TRUE(joystick.IsFingerOnScreen());
    Testing::ExpectNear(joystick.StartPosition(), kRest, 1e-3f, "the base never moves");
}

TEST_F(JoystickFixture, ASecondFingerNeitherMovesNorReleasesTheStick) {
    VirtualJoystick& joystick = Spawn(Types::Default);
    touches->Down(0, {500.0f, 500.0f});
    Frame();
    touches->Down(1, {900.0f, 1500.0f});
    touches->Move(0, {550.0f, 500.0f});
    Frame();
    Testing::ExpectNear(joystick.StartPosition(), {500.0f, 500.0f}, 1e-3f, "base kept");
    Testing::ExpectNear(joystick.Input(), {0.5f, 0.0f}, 1e-3f, "reading of the first finger");
    // 50 px of finger 1 would show as a delta of 0.5 if it were taken for the stick's own
    // movement.
    touches->Move(1, {950.0f, 1500.0f});
    Frame();
    Testing::ExpectNear(joystick.InputDelta(), {0.0f, 0.0f}, 1e-3f, "the other finger's movement is not the stick's");
    touches->Up(1);
    Frame();
    EXPECT_TRUE(joystick.IsFingerOnScreen());
    Testing::ExpectNear(joystick.Input(), {0.5f, 0.0f}, 1e-3f, "still driven");
}

TEST_F(JoystickFixture, ActivationSubscribesOnceAndDeactivationUnsubscribes) {
    VirtualJoystick& joystick = Spawn(Types::Default);
    // Spawn() has already activated it, so these are the second and third calls; a subscription
    // for each would list one tap three times.
    joystick.Activate(true);
    joystick.Activate(false);
    touches->Tap(0, {100.0f, 100.0f});
    Frames(3);
    EXPECT_EQ(taps.size(), 1u);

    joystick.Deactivate(false);
    // The tap had moved the base to (100, 100), where this type leaves it after release, so the
    // return to kRest is the work of Deactivate().
    Testing::ExpectNear(joystick.StartPosition(), kRest, 1e-3f, "back to rest");
    touches->Tap(0, {100.0f, 100.0f});
    touches->Down(0, {200.0f, 200.0f});
    Frames(3);
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_FALSE(joystick.IsFingerOnScreen());
}

TEST_F(JoystickFixture, NotActiveAtStartWaitsForActivation) {
    runtime->BeginBatch();
    // Built by hand, as Spawn() runs a frame before it returns and activeAtStart has to be cleared
    // before the joystick starts.
    VirtualJoystick& joystick = runtime->CreateObject("Joystick").AddComponent<VirtualJoystick>();
    joystick.activeAtStart = false;
    runtime->EndBatch();
    touches->Down(0, {200.0f, 200.0f});
    Frame();
    EXPECT_FALSE(joystick.IsActivated());
    EXPECT_FALSE(joystick.IsFingerOnScreen());
}

}  // namespace
