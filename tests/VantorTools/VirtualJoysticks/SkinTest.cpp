/*
 * Checks how the two joystick skins size, place and fade their rectangles from the state of the
 * joystick they belong to. The fixture sets the density to 100 px per cm, so that centimetres are
 * easy to follow in pixels, then builds a joystick with a skin on a child object. Tests change the
 * joystick through touches and frames, or by activating it again, and read the result from the
 * skin's canvas group and rectangles.
 */
#include <gtest/gtest.h>

#include "VantorTools/TouchInput/TouchFixture.h"
#include "VantorTools/VirtualJoysticks/Skins/Default.h"
#include "VantorTools/VirtualJoysticks/Skins/Stretchy.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Screen.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace {

using VantorTools::VirtualJoysticks::VirtualJoystick;
using Types = VirtualJoystick::JoystickTypes;
namespace Skins = VantorTools::VirtualJoysticks::Skins;

class SkinFixture : public Testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        // Native and rendered size are made equal, so no scale enters the density: 254 / 2.54 =
        // 100 px per cm.
        ASSERT_TRUE(Engine::Screen::SetNativeResolution(Engine::Screen::Width(), Engine::Screen::Height()));
        ASSERT_TRUE(Engine::Screen::SetDpi(254.0f));  // 100 px per cm
        Start();
    }

    Engine::RectTransform& Rect(const char* name, Engine::Transform& parent) {
        return Engine::SceneObject::Create(name, &parent).UseTransform<Engine::RectTransform>();
    }

    // A joystick with a skin child holding root, base and knob rectangles.
    template <typename S>
    S& Spawn(Types type, float movementRadius = 1.0f) {
        // Type, radius and rectangles are set within the batch, before the frame below starts the
        // joystick. virtualJoystick is not assigned here; the skin supplies it itself.
        runtime->BeginBatch();
        Engine::SceneObject& object = runtime->CreateObject("Joystick");
        auto& joystick = object.AddComponent<VirtualJoystick>();
        joystick.joystickType = type;
        joystick.movementRadius = movementRadius;
        Engine::RectTransform& skinRoot = Rect("Skin", object.GetTransform());
        S& skin = skinRoot.Owner().AddComponent<S>();
        skin.mainCanvasGroup = &skinRoot.Owner().AddComponent<Engine::CanvasGroup>();
        skin.rootRectTransfrom = &Rect("Root", skinRoot);
        skin.rootRectTransfrom->SetPosition({300.0f, 250.0f, 0.0f});
        skin.centerRectTransfrom = &Rect("Base", skinRoot);
        skin.stickRectTransfrom = &Rect("Knob", skinRoot);
        runtime->EndBatch();
        Frame();
        return skin;
    }
};

TEST_F(SkinFixture, DefaultSkinSizesFromTheTravelAndShowsByType) {
    struct Case {
        Skins::Default::LimitTypes limit;
        float radiusCm;
        float base;
        float knob;
    };
    // Travel diameter 2 * r * 100 px; knob half of it, rounded half to even (1.25 cm: 250 -> 125).
    const Case cases[] = {{Skins::Default::LimitTypes::Center, 1.0f, 200.0f, 100.0f},
                          {Skins::Default::LimitTypes::EdgeOut, 1.0f, 300.0f, 100.0f},
                          {Skins::Default::LimitTypes::EdgeIn, 1.0f, 100.0f, 100.0f},
                          {Skins::Default::LimitTypes::Center, 0.0125f, 2.0f, 1.0f},
                          {Skins::Default::LimitTypes::Center, 0.0075f, 2.0f, 1.0f}};
    // The base is the travel diameter for Center, one knob more for EdgeOut (200 + 100) and one
    // less for EdgeIn (200 - 100). The two tiny radii give diameters of 2.5 and 1.5 px, and both
    // round to the even 2.
    for (const Case& c : cases) {
        auto& skin = Spawn<Skins::Default>(Types::Fixed, c.radiusCm);
        skin.SetLimitType(c.limit);
        // Spawn() has already activated the joystick, so it is activated again for the new limit
        // type to reach the sizes.
        skin.virtualJoystick->Activate(true);
        EXPECT_FLOAT_EQ(skin.centerRectTransfrom->SizeDelta().x, c.base) << c.radiusCm;
        EXPECT_FLOAT_EQ(skin.stickRectTransfrom->SizeDelta().y, c.knob) << c.radiusCm;
        EXPECT_FLOAT_EQ(skin.mainCanvasGroup->Alpha(), 1.0f) << "a fixed stick is always shown";
        // The object stays in the scene, so it is switched off before the next joystick is made.
        skin.virtualJoystick->Deactivate(false);
    }
}

TEST_F(SkinFixture, DefaultSkinFadesInWhileTouchedAndFollowsTheStick) {
    auto& skin = Spawn<Skins::Default>(Types::Default);
    EXPECT_FLOAT_EQ(skin.mainCanvasGroup->Alpha(), 0.0f);
    const Engine::Vector3 rest = skin.centerRectTransfrom->Position();
    EXPECT_FLOAT_EQ(rest.x, 300.0f) << "base at the rest rectangle";
    touches->Down(0, {500.0f, 600.0f});
    Frame();
    // 30 px lies inside the travel of 100 px, so the knob reaches the finger unclamped.
    touches->Move(0, {530.0f, 600.0f});
    Frames(12);
    EXPECT_FLOAT_EQ(skin.mainCanvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(skin.centerRectTransfrom->Position().x, 500.0f);
    EXPECT_FLOAT_EQ(skin.stickRectTransfrom->Position().x, 530.0f);
    touches->Up(0);
    Frames(12);
    EXPECT_FLOAT_EQ(skin.mainCanvasGroup->Alpha(), 0.0f);
}

TEST_F(SkinFixture, StretchySkinStretchesTowardsTheFinger) {
    auto& skin = Spawn<Skins::Stretchy>(Types::Reset);
    EXPECT_FLOAT_EQ(skin.scaleFactor, 2.0f);
    EXPECT_FLOAT_EQ(skin.centerRectTransfrom->SizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(skin.stickRectTransfrom->SizeDelta().x, 100.0f);
    touches->Down(0, {500.0f, 600.0f});
    Frame();
    touches->Move(0, {550.0f, 600.0f});  // half the travel, to the right
    Frame();
    EXPECT_FLOAT_EQ(skin.stickRectTransfrom->Position().x, 500.0f) << "the knob stays on the base";
    // The stretch is along the knob's own y axis, and the checks below want that axis to point
    // right, at the finger.
    EXPECT_NEAR(skin.stickRectTransfrom->LocalScale().y, 2.0f, 1e-4f);
    const Engine::Vector3 up = skin.stickRectTransfrom->Up();
    EXPECT_NEAR(up.x, 1.0f, 1e-4f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
}

}  // namespace
