/*
 * Checks the body motion that AnimatorPose derives from an animator's parameters: a bob and lean
 * for running, a swing for a slash, a fall for death. Tests set parameters, advance the pose in
 * frames of 1/60 s and look at where fixed points of the model land. The poser keeps its progress
 * between calls, so what ran earlier in a test shapes the next pose.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/AnimatorPose.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class AnimatorPoseTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Parameters are the one part of the controller filled in here, so the motion has to come
        // from their values.
        controller.parameters = {{"MoveSpeed", AnimatorParameterType::Float, 0, 0, false},
                                 {"Slash", AnimatorParameterType::Trigger, 0, 0, false},
                                 {"Death", AnimatorParameterType::Bool, 0, 0, false}};
        animator = &SceneObject::Create("Hero").AddComponent<Animator>();
        animator->SetController(&controller);
    }
    // Where the model's head (1.8 up) and the tip of its nose (forward) end up after `seconds` of frames.
    Matrix4x4 Run(float seconds) {
        Matrix4x4 pose(1.0f);
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) pose = poser.Advance(*animator, 1.0f / 60.0f);
        return pose;
    }
    // With w = 1 this is a point, which lifting moves; Nose uses w = 0, a direction that turning
    // alone changes.
    static Vector3 Head(const Matrix4x4& pose) { return Vector3(pose * Vector4(0.0f, 1.8f, 0.0f, 1.0f)); }
    static Vector3 Nose(const Matrix4x4& pose) { return Vector3(pose * Vector4(0.0f, 0.0f, 1.0f, 0.0f)); }

    AnimatorController controller;
    Animator* animator = nullptr;
    AnimatorPose poser;
};

TEST_F(AnimatorPoseTest, StandingStillIsTheRestPoseAndRunningBobs) {
    EXPECT_EQ(Run(0.5f), Matrix4x4(1.0f));
    animator->SetFloat("MoveSpeed", 6.0f);
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        // Column 3 of the matrix is its translation, so its y is the height of the bob.
        const float lift = poser.Advance(*animator, 1.0f / 60.0f)[3].y;
        lowest = std::min(lowest, lift);
        highest = std::max(highest, lift);
    }
    EXPECT_LT(lowest, 0.02f);
    EXPECT_GT(highest, AnimatorPose::RunBobHeight * 0.8f);
    EXPECT_LE(highest, AnimatorPose::RunBobHeight + 1e-6f);
    EXPECT_GT(Head(poser.Advance(*animator, 1.0f / 60.0f)).z, 0.0f) << "leaning into the run";
}

TEST_F(AnimatorPoseTest, ASlashSwingsAboutUpAndComesBack) {
    Run(0.1f);
    animator->SetTrigger("Slash");
    const Matrix4x4 mid = Run(AnimatorPose::SlashDuration * 0.5f);
    EXPECT_GT(std::abs(Nose(mid).x), 0.5f) << "turned well to the side";
    EXPECT_NEAR(Head(mid).y, 1.8f, 1e-4f) << "about the up axis";
    animator->ResetTrigger("Slash");
    // Half of the swing is done, so a further full duration runs past its end, back to exactly the
    // identity.
    EXPECT_EQ(Run(AnimatorPose::SlashDuration), Matrix4x4(1.0f));
}

TEST_F(AnimatorPoseTest, DeathTipsTheModelOverBackwardsWhileItHolds) {
    animator->SetFloat("MoveSpeed", 1.0f);
    Run(0.2f);
    animator->SetBool("Death", true);
    const Vector3 head = Head(Run(AnimatorPose::DeathDuration + 0.1f));
    // A quarter turn backwards carries (0, 1.8, 0) to (0, 0, -1.8). A bob or lean left over from
    // the move speed would miss these values.
    EXPECT_NEAR(head.y, 0.0f, 1e-4f);
    EXPECT_NEAR(head.z, -1.8f, 1e-4f);
    animator->SetBool("Death", false);
    animator->SetFloat("MoveSpeed", 0.0f);
    EXPECT_EQ(Run(1.0f), Matrix4x4(1.0f));
}

TEST_F(AnimatorPoseTest, AnimatorsNotPosedInAFrameAreForgotten) {
    Run(0.1f);
    // The first call keeps the animator because it was posed since the start; the second finds it
    // not posed since the first call and drops it.
    poser.ForgetUnused();
    EXPECT_EQ(poser.TrackedCount(), 1u);
    poser.ForgetUnused();
    EXPECT_EQ(poser.TrackedCount(), 0u);
}

}  // namespace
