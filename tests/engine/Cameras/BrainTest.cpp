/*
 * Runs a camera brain over simulated frames and checks which virtual camera it picks and how it
 * moves the rendering camera between them. The fixture puts a Camera and a CameraBrain on one
 * object, Fixed adds virtual cameras at chosen places on x, and Steps advances frames of 1/60 s. A
 * change of the winning camera takes effect at the next step, so the cases change the scene, step,
 * then read the pose from the rendering camera's transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/CameraBlendDefinition.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/SceneObject.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

// A rendering camera with its brain and a few fixed virtual cameras along x.
class BrainTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        SceneObject& rendering = SceneObject::Create("Rendering");
        camera = &rendering.AddComponent<Camera>();
        brain = &rendering.AddComponent<CameraBrain>();
        // Linear over one second, so the blend's weight equals its time in seconds and 30 steps
        // are half of it.
        brain->SetDefaultBlend({BlendStyle::Linear, 1.0f, {}});
    }
    VirtualCamera& Fixed(const char* name, float x, int priority, float fieldOfView = 60.0f) {
        auto& virtualCamera = SceneObject::Create(name).AddComponent<VirtualCamera>();
        virtualCamera.GetTransform().SetPosition({x, 0.0f, 0.0f});
        virtualCamera.SetPriority(priority);
        virtualCamera.SetLens({fieldOfView, 0.3f, 500.0f});
        return virtualCamera;
    }
    float X() const { return camera->GetTransform().Position().x; }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(BrainTest, TheHighestPriorityIsLiveAndTiesGoToTheLatestEnabled) {
    VirtualCamera& low = Fixed("Low", 1.0f, 5);
    VirtualCamera& high = Fixed("High", 2.0f, 10);
    Steps(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
    EXPECT_FLOAT_EQ(X(), 2.0f);

    VirtualCamera& tie = Fixed("Tie", 3.0f, 10);
    Steps(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &tie);
    // Switching off and on between frames renews the camera's place in the tie, though no step has
    // seen it disabled.
    high.SetEnabled(false);
    high.SetEnabled(true);  // enabled again: now the latest of the two
    Steps(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    EXPECT_TRUE(high.IsLive());
    EXPECT_FALSE(low.IsLive());
}

TEST_F(BrainTest, ABlendMovesThePoseAndLensAlongItsCurveThenEnds) {
    Fixed("From", 0.0f, 1, 40.0f);
    Steps(1);
    VirtualCamera& to = Fixed("To", 6.0f, 2, 80.0f);
    Steps(1);
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 0.0f) << "a blend starts where the camera was";
    // The step above started the blend at time 0, so 30 more make 0.5 s: x is halfway from 0 to 6,
    // and the field of view halfway from 40 to 80.
    Steps(30);
    const CameraBlend* blend = brain->ActiveBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_NEAR(blend->TimeInBlend(), 0.5f, 1e-4f);
    EXPECT_NEAR(X(), 3.0f, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);
    // One step more than the 30 that remain, so rounding in the summed time cannot leave the blend
    // unfinished.
    Steps(31);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), &to);
    EXPECT_FLOAT_EQ(X(), 6.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 80.0f);
}

TEST_F(BrainTest, CutsWhenTheStyleIsCutTheTimeIsZeroOrTheCameraLeftIsGone) {
    struct Case {
        const char* what;
        CameraBlendDefinition blend;
        bool destroyOutgoing;
    };
    const Case cases[] = {{"cut", {BlendStyle::Cut, 1.0f, {}}, false},
                          {"no time", {BlendStyle::Linear, 0.0f, {}}, false},
                          {"NaN time", {BlendStyle::Linear, std::nanf(""), {}}, false},
                          {"gone", {BlendStyle::Linear, 1.0f, {}}, true}};
    // Priorities keep rising across the cases, so each new camera outranks those left over from
    // the cases before.
    int priority = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cuts to the new "From", so the blend under test does not begin inside a move away from
        // the last case's "To".
        brain->SetDefaultBlend({BlendStyle::Cut, 0.0f, {}});
        VirtualCamera& from = Fixed("From", 0.0f, priority++);
        Steps(1);
        brain->SetDefaultBlend(c.blend);
        // Destroyed before the brain steps again, so when "To" wins there is no outgoing camera to
        // blend from.
        if (c.destroyOutgoing) DestroyImmediate(from.Owner());
        Fixed("To", 9.0f, priority++);
        Steps(1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_FLOAT_EQ(X(), 9.0f);
    }
}

TEST_F(BrainTest, ACameraSwitchedOffDuringTheBlendIsHeldWhereItWas) {
    VirtualCamera& from = Fixed("From", 0.0f, 1);
    Steps(1);
    Fixed("To", 10.0f, 2);
    from.Owner().SetActive(false);  // what a managed camera does when it is left
    from.GetTransform().SetPosition({-100.0f, 0.0f, 0.0f});
    // One step starts the blend and 30 bring it to the middle. With the outgoing pose held at 0
    // that is x = 5; reading the moved transform would give (-100 + 10) / 2 = -45.
    Steps(31);
    EXPECT_NEAR(X(), 5.0f, 0.1f);
}

TEST_F(BrainTest, ASwitchDuringABlendBlendsOnFromWhereTheCameraIs) {
    Fixed("A", 0.0f, 1);
    Steps(1);
    Fixed("B", 10.0f, 2);
    Steps(31);
    const float halfway = X();
    VirtualCamera& c = Fixed("C", 20.0f, 3);
    Steps(1);
    // The new blend has weight 0 on its first step, so what shows is the old blend one step
    // further: about 5 + 10/60 = 5.17.
    EXPECT_NEAR(X(), halfway + 10.0f / 60.0f, 0.05f) << "no jump at the switch: the old blend carries on below";
    ASSERT_TRUE(brain->IsBlending());
    // The blend that was under way is the side the new one leaves from.
    EXPECT_NE(brain->ActiveBlend()->BlendA(), nullptr);
    Steps(60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
    EXPECT_FLOAT_EQ(X(), 20.0f);
}

TEST_F(BrainTest, TheRunningBlendsDurationAndTimeCanBeRewritten) {
    Fixed("A", 0.0f, 1);
    Steps(1);
    Fixed("B", 10.0f, 2);
    Steps(31);
    CameraBlend* blend = brain->ActiveBlend();
    ASSERT_NE(blend, nullptr);
    // Time is rescaled with the duration to keep the fraction: 0.5 of 1 s becomes 2 of 4 s. With
    // the duration alone changed, the weight would fall from 0.5 to 0.125 and the camera would
    // jump back.
    blend->SetTimeInBlend(blend->TimeInBlend() / blend->Duration() * 4.0f);
    blend->SetDuration(4.0f);
    Steps(1);
    EXPECT_NEAR(X(), 10.0f * (2.0f + 1.0f / 60.0f) / 4.0f, 1e-2f);
    // With no duration left, the running blend ends at the next step on its target.
    blend->SetDuration(0.0f);
    Steps(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

}  // namespace
