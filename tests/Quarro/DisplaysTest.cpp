/*
 * Checks the on-screen displays of a level by stepping a real runtime frame by frame and reading
 * back alpha, colour, fill and facing. A shared fixture puts up a tagged main camera, and the
 * derived fixtures add a wired level display or life bar under it. Fields are set by name through
 * the type registry, so the tests also depend on those field names being registered. Results that
 * a component works out per frame are read only after at least one step, while colours and text
 * are expected straight after the call that sets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Quarro/DisplayLvl.h"
#include "Quarro/LifeBar.h"
#include "Quarro/LookAtMainCamera.h"
#include "TweenAnimations/DOFade.h"
#include "engine/Cameras/Camera.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "support/RuntimeFixture.h"

namespace {

void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// A main camera at the origin looking along the course (+x), and the editor's wiring through the registry.
class DisplaysTest : public Testing::RuntimeFixture {
protected:
    // The base fixture goes first because the scene objects made here need its runtime. The camera
    // sits at the origin and looks at (1, 0, 0), so its forward axis is +x and a display's x is
    // also its distance along the course.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject.SetTag(Engine::Camera::MainCameraTag);
        camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraObject.GetTransform().LookAt(Engine::Vector3(1.0f, 0.0f, 0.0f));
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, so
    // the calling test or SetUp runs on with the field unset.
    static void Set(Engine::Object& object, const char* field, const Engine::Json& value) {
        std::string error;
        ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(object, field, value, &error)) << error;
    }
    Engine::Camera* camera = nullptr;
};

class DisplayLvlTest : public DisplaysTest {
protected:
    // All fields and references are set between BeginBatch and EndBatch, so the display is fully
    // wired when the batch closes.
    void SetUp() override {
        DisplaysTest::SetUp();
        runtime->BeginBatch();
        Engine::SceneObject& object = Engine::SceneObject::Create("Lvl");
        display = &object.AddComponent<Quarro::DisplayLvl>();
        group = &object.AddComponent<Engine::CanvasGroup>();
        first = &Engine::SceneObject::Create("Back", &object.GetTransform()).AddComponent<Engine::Image>();
        second = &Engine::SceneObject::Create("Frame", &object.GetTransform()).AddComponent<Engine::Image>();
        Set(*display, "m_farDistance", 20.0);
        Set(*display, "m_nearDistance", 4.0);
        Set(*display, "m_fadeInterpolation", 2.0);
        Set(*display, "m_canvasGroup", Engine::LiveReference(*group));
        // The null between the two images stands for an empty slot in the list: colouring has to
        // step over it and still reach the second image.
        Set(*display, "m_coloredImages",
            Engine::Json::array({Engine::LiveReference(*first), nullptr, Engine::LiveReference(*second)}));
        display->goodColor = {0.0f, 1.0f, 0.0f, 1.0f};
        display->dangerColor = {1.0f, 0.0f, 0.0f, 1.0f};
        runtime->EndBatch();
    }
    // Moves the display, runs one frame so that it works out its fade again, then reads the
    // group's alpha. The height stays at 3 in every case and does not affect the expected values.
    float AlphaAtX(float x, float z = 0.0f) {
        display->GetTransform().SetPosition({x, 3.0f, z});
        Steps(1);
        return group->Alpha();
    }
    Quarro::DisplayLvl* display = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Image* first = nullptr;
    Engine::Image* second = nullptr;
};

TEST_F(DisplayLvlTest, FadesByDistanceAlongTheCourseOnly) {
    struct Case {
        float x;
        float alpha;
    };
    // far 20, near 4, band 2; the camera stands at x = 0.
    for (const Case& c :
         {Case{20.0f, 1.0f}, Case{4.0f, 1.0f}, Case{21.0f, 0.5f}, Case{22.0f, 0.0f}, Case{30.0f, 0.0f},
          Case{3.0f, 0.5f}, Case{2.0f, 0.0f}, Case{0.0f, 0.0f}, Case{-21.0f, 0.5f}, Case{10.0f, 1.0f}}) {
        // Outside the near and far limits the alpha falls linearly to 0 over the band: x 21 is 1
        // past far, so 1 - 1/2 = 0.5, and x 3 is 1 short of near, also 0.5. At x -21 the distance
        // counts without its sign, giving 0.5 again.
        EXPECT_NEAR(AlphaAtX(c.x), c.alpha, 1e-4f) << "at x " << c.x;
    }
    // A straight-line distance would be about 54 here and give 0, so 0.5 shows that only x is
    // measured.
    EXPECT_NEAR(AlphaAtX(21.0f, 50.0f), 0.5f, 1e-4f) << "a sideways offset does not count";
    camera->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // 31 - 10 = 21, the half-faded distance; measured from the origin it would be fully faded.
    EXPECT_NEAR(AlphaAtX(31.0f), 0.5f, 1e-4f) << "measured from where the camera is now";
}

TEST_F(DisplayLvlTest, WithoutABandTheFadeIsACutInsteadOfADivisionByZero) {
    Set(*display, "m_fadeInterpolation", 0.0);
    // Exactly on the far limit still counts as in view. Dividing 0 by the zero band would give
    // NaN, which fails this comparison.
    EXPECT_FLOAT_EQ(AlphaAtX(20.0f), 1.0f);
    EXPECT_FLOAT_EQ(AlphaAtX(20.5f), 0.0f);
    EXPECT_FLOAT_EQ(AlphaAtX(3.5f), 0.0f);
}

// A course holds hundreds of displays: those faded out altogether leave the UI pass until they come back.
TEST_F(DisplayLvlTest, AFadedOutDisplaySwitchesItsCanvasOffUntilItComesBackIntoView) {
    // The canvas is added after the batch has closed, so the display cannot have picked it up
    // while it was being wired.
    auto& canvas = display->Owner().AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(Engine::RenderMode::WorldSpace);
    EXPECT_NEAR(AlphaAtX(10.0f), 1.0f, 1e-4f);
    EXPECT_TRUE(canvas.IsEnabled());
    // 1.5 past the far limit of 20 leaves 1 - 1.5/2 = 0.25; any alpha above 0 must keep the canvas
    // drawing.
    EXPECT_NEAR(AlphaAtX(21.5f), 0.25f, 1e-4f);
    EXPECT_TRUE(canvas.IsEnabled()) << "still partly seen";
    EXPECT_NEAR(AlphaAtX(40.0f), 0.0f, 1e-4f);
    EXPECT_FALSE(canvas.IsEnabled());
    EXPECT_NEAR(AlphaAtX(1.0f), 0.0f, 1e-4f) << "too near the camera is out of view too";
    EXPECT_FALSE(canvas.IsEnabled());
    // The display has to go on measuring its distance while its canvas is off, or nothing would
    // switch it on again.
    EXPECT_NEAR(AlphaAtX(21.0f), 0.5f, 1e-4f);
    EXPECT_TRUE(canvas.IsEnabled());
}

TEST_F(DisplayLvlTest, SetColorPaintsEveryImageThatExists) {
    display->SetColor(true);
    ExpectColor(first->GetColor(), display->dangerColor);
    ExpectColor(second->GetColor(), display->dangerColor);
    display->SetColor(false);
    ExpectColor(first->GetColor(), display->goodColor);
    ExpectColor(second->GetColor(), display->goodColor);
    std::string error;
    // The call goes by name with a JSON argument, so renaming or unregistering SetColor breaks it
    // at run time, not at compile time. The images are in the good colour beforehand, so the
    // change proves that the call arrived.
    ASSERT_TRUE(Engine::TypeRegistry::Instance().Invoke(*display, "SetColor", {true}, nullptr, &error)) << error;
    ExpectColor(first->GetColor(), display->dangerColor);  // how characters and loot colour it
}

// The panel takes on the camera's own forward direction instead of pointing at the camera. It
// stands off the camera's axis, so the two directions differ and a mix-up would show.
TEST_F(DisplaysTest, LookAtMainCameraFacesTheWayTheCameraLooks) {
    Engine::SceneObject& panel = Engine::SceneObject::Create("Panel");
    panel.GetTransform().SetPosition({5.0f, 2.0f, 3.0f});
    panel.AddComponent<Quarro::LookAtMainCamera>();
    camera->GetTransform().SetPosition({-4.0f, 6.0f, 0.0f});
    camera->GetTransform().LookAt(Engine::Vector3(0.0f, 0.0f, 0.0f));
    Steps(1);
    const Engine::Vector3 facing = panel.GetTransform().Forward();
    const Engine::Vector3 looking = camera->GetTransform().Forward();
    EXPECT_NEAR(facing.x, looking.x, 1e-4f);
    EXPECT_NEAR(facing.y, looking.y, 1e-4f);
    EXPECT_NEAR(facing.z, looking.z, 1e-4f);

    // The level hands over to its finish camera: the panel turns to the camera that now draws.
    Engine::SceneObject& finish = Engine::SceneObject::Create("CameraFinish");
    finish.SetTag(Engine::Camera::MainCameraTag);
    finish.AddComponent<Engine::Camera>();
    finish.GetTransform().SetPosition({12.0f, 4.0f, -4.0f});
    finish.GetTransform().LookAt(Engine::Vector3(5.0f, 2.0f, 3.0f));
    // Both cameras carry the main camera tag, so switching the first one off is what makes the
    // finish camera the one to follow.
    camera->SetEnabled(false);
    Steps(1);
    const Engine::Vector3 turned = panel.GetTransform().Forward();
    const Engine::Vector3 finishLooking = finish.GetTransform().Forward();
    EXPECT_NEAR(turned.x, finishLooking.x, 1e-4f);
    EXPECT_NEAR(turned.z, finishLooking.z, 1e-4f);
}

// The panel keeps its last turn while nothing it turns by has changed; whatever moves under it turns it again.
TEST_F(DisplaysTest, LookAtMainCameraTurnsAgainWhenItsParentOrItselfIsTurned) {
    Engine::SceneObject& enemy = Engine::SceneObject::Create("Enemy");
    Engine::SceneObject& panel = Engine::SceneObject::Create("Panel");
    panel.GetTransform().SetParent(&enemy.GetTransform(), false);
    panel.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    panel.AddComponent<Quarro::LookAtMainCamera>();
    camera->GetTransform().SetPosition({-4.0f, 6.0f, 0.0f});
    camera->GetTransform().LookAt(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // Reads both directions afresh at each call, so one check serves every stage; the text names
    // the stage that failed.
    auto expectFacing = [&](const char* after) {
        const Engine::Vector3 facing = panel.GetTransform().Forward();
        const Engine::Vector3 looking = camera->GetTransform().Forward();
        EXPECT_NEAR(facing.x, looking.x, 1e-4f) << after;
        EXPECT_NEAR(facing.y, looking.y, 1e-4f) << after;
        EXPECT_NEAR(facing.z, looking.z, 1e-4f) << after;
    };
    // The second frame runs with nothing changed, which covers the case where the panel keeps its
    // earlier turn.
    Steps(2);
    expectFacing("standing still");
    // Turning the parent changes the panel's world direction while its local rotation and the
    // camera stay as they were, so watching only those two would miss it.
    enemy.GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    Steps(1);
    expectFacing("its parent turned");
    panel.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    Steps(1);
    expectFacing("turned by someone else");
}

class LifeBarTest : public DisplaysTest {
protected:
    void SetUp() override {
        DisplaysTest::SetUp();
        runtime->BeginBatch();
        Engine::SceneObject& object = Engine::SceneObject::Create("LifeBar");
        object.GetTransform().SetPosition({6.0f, 2.0f, 0.0f});
        group = &object.AddComponent<Engine::CanvasGroup>();
        fade = &object.AddComponent<TweenAnimations::DOFade>();
        fade->startAlpha = 0.0f;
        fade->endAlpha = 1.0f;
        fade->duration = 0.25f;
        fill = &Engine::SceneObject::Create("Fill", &object.GetTransform()).AddComponent<Engine::Image>();
        // The fill's own colour is set before the batch closes because the bar uses it as its
        // full-life colour; only the middle and end colours are wired as fields.
        fill->SetColor(initial);
        text = &Engine::SceneObject::Create("Text", &object.GetTransform()).AddComponent<Engine::Label>();
        bar = &object.AddComponent<Quarro::LifeBar>();
        Set(*bar, "m_fillBar", Engine::LiveReference(*fill));
        Set(*bar, "m_text", Engine::LiveReference(*text));
        Set(*bar, "m_middleColor", Engine::Json::array({1.0, 1.0, 0.0, 1.0}));
        Set(*bar, "m_endColor", Engine::Json::array({1.0, 0.0, 0.0, 1.0}));
        runtime->EndBatch();
    }
    // Counts a step as 1/60 s and rounds to the nearest whole step: 0.6 gives 36 steps and 0.1
    // gives 6. Without the added 0.5, a product just under a whole number would lose a step.
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime->Step();
    }
    // The middle and end values here must match the arrays given to the bar in SetUp, since the
    // tests compare against these.
    const Engine::Color initial{0.0f, 1.0f, 0.0f, 1.0f};
    const Engine::Color middle{1.0f, 1.0f, 0.0f, 1.0f};
    const Engine::Color end{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::CanvasGroup* group = nullptr;
    TweenAnimations::DOFade* fade = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Label* text = nullptr;
    Quarro::LifeBar* bar = nullptr;
};

TEST_F(LifeBarTest, TheFillColourMixesThroughTheMiddleColourAndTheTextShowsTheValue) {
    bar->SetLife(3, 0.75f);
    // 0.75 lies halfway between the middle colour at 0.5 and the initial colour at 1, so red is
    // 0.5 and green stays 1. The colour and text change at once, while the fill amount needs time
    // to run.
    ExpectColor(fill->GetColor(), {0.5f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(text->Text(), "3");
    Play(0.6);
    EXPECT_NEAR(fill->FillAmount(), 0.75f, 1e-4f);

    bar->SetLife(0, 0.0f);
    ExpectColor(fill->GetColor(), end);
    EXPECT_EQ(text->Text(), "0");
    Play(0.6);
    EXPECT_NEAR(fill->FillAmount(), 0.0f, 1e-4f);

    bar->SetLife(1, 0.25f);
    // 0.25 is halfway between the end colour at 0 and the middle colour at 0.5, which halves
    // green.
    ExpectColor(fill->GetColor(), {1.0f, 0.5f, 0.0f, 1.0f});
}

TEST_F(LifeBarTest, ARatioAboveOneFillsTheBarAndKeepsTheInitialColour) {
    // Starting at 0.2 makes sure that the animation itself brings the fill to 1. The ratio of 1.7
    // must be held to 1 for both the colour and the amount.
    fill->SetFillAmount(0.2f);
    bar->SetLife(12, 1.7f);
    ExpectColor(fill->GetColor(), initial);
    Play(0.6);
    EXPECT_NEAR(fill->FillAmount(), 1.0f, 1e-4f);
}

TEST_F(LifeBarTest, ANewLifeReplacesTheFillAnimationStillRunning) {
    fill->SetFillAmount(1.0f);
    bar->SetLife(5, 0.0f);
    Play(0.1);
    // Only 6 steps in, the run towards 0 is unfinished. If it kept writing the fill amount beside
    // the new run, the bar might not settle at 0.5.
    bar->SetLife(5, 0.5f);
    Play(0.6);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-4f);
}

TEST_F(LifeBarTest, TheDebugSwitchKeepsTheBarHiddenUntilItIsFlippedBack) {
    // With false as the second argument the alpha jumps straight to 1 and the returned handle has
    // nothing running.
    EXPECT_FALSE(bar->Display(true, false).IsActive());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // Each call flips the switch, and the change is faded, so 0.3 s is played to outlast the 0.25
    // s set on the fade.
    bar->Update_LifeBar_UI();
    Play(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    bar->Display(true, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "shown while switched off stays hidden";
    // Flipping back is enough to show the bar again, without another Display call.
    bar->Update_LifeBar_UI();
    Play(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(LifeBarTest, FacesTheMainCameraAfterEveryFrame) {
    camera->GetTransform().SetPosition({0.0f, 2.0f, -6.0f});
    Play(1.0 / 60.0);
    const Engine::Vector3 toCamera = glm::normalize(camera->GetTransform().Position() - bar->GetTransform().Position());
    const Engine::Vector3 facing = bar->GetTransform().Forward();
    // Two unit vectors have a dot product of 1 only when they point the same way. The camera still
    // looks along +x, so copying its forward axis, as the panel above does, would give about -0.71
    // here.
    EXPECT_NEAR(glm::dot(facing, toCamera), 1.0f, 1e-4f);
}

}  // namespace
