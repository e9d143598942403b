/*
 * Runs a follow camera through its life with a target: it is placed at the offset on the first
 * frame, eases after a moved target and stays put once the target is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Graphics/FollowCamera.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class FollowCameraTest : public Testing::RuntimeFixture {};

TEST_F(FollowCameraTest, StartsAtTheOffsetThenEasesAfterTheTarget) {
    auto& player = SceneObject::Create("Player");
    auto& follow = SceneObject::Create("Camera").AddComponent<FollowCamera>();
    follow.SetTarget(&player.GetTransform());
    follow.SetOffset({-6.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(follow.GetTransform().Position(), Vector3(-6.0f, 5.0f, 0.0f));
    EXPECT_GT(follow.GetTransform().Forward().x, 0.5f) << "looking down the course";
    EXPECT_LT(follow.GetTransform().Forward().y, 0.0f) << "and down at the player";

    // The goal is target plus offset, 10 - 6 = 4. One frame must end strictly between the old -6
    // and that 4.
    player.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Steps(1);
    const float x = follow.GetTransform().Position().x;
    EXPECT_GT(x, -6.0f);
    EXPECT_LT(x, 4.0f) << "eased, not jumped";
    // Two more seconds at 60 frames per second are enough for the easing to settle within a
    // thousandth.
    Steps(120);
    EXPECT_NEAR(follow.GetTransform().Position().x, 4.0f, 1e-3f);

    DestroyImmediate(player);
    Steps(1);  // a lost target leaves the camera where it is
    EXPECT_NEAR(follow.GetTransform().Position().x, 4.0f, 1e-3f);
}

}  // namespace
