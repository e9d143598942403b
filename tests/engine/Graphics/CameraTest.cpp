/*
 * Exercises a camera's view matrix, its projection to and from screen pixels, and the choice of
 * the main camera. The fixture builds one tagged camera with a tilted and turned pose, so a
 * swapped axis or sign shows in the numbers. The projection tests push points through
 * WorldToScreenPoint and compare them with hand-worked values, or send them back through
 * ScreenToWorldPoint and ScreenPointToRay. Screen size is shared static state, so changing it
 * alters the camera's aspect at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Cameras/Camera.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Screen.h"
#include "engine/Math/Quaternion.h"
#include "support/ExpectNear.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class CameraTest : public Testing::RuntimeFixture {
protected:
    // The base SetUp has to come first, because the object and its component are created through
    // static calls that need a current runtime.
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto& object = SceneObject::Create("Main Camera");
        object.SetTag(Camera::MainCameraTag);
        object.GetTransform().SetPositionAndRotation({-8.0f, 6.0f, 1.0f}, Quaternions::Euler(25.0f, 90.0f, 0.0f));
        camera = &object.AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToCameraIsTheTransformFlippedToLookDownMinusZ) {
    const Transform& t = camera->GetTransform();
    // Five units along Forward must land at z = -5 in camera space: the transform looks down its
    // own +z, while the view matrix looks down -z.
    const Vector3 ahead = t.Position() + t.Forward() * 5.0f;
    Testing::ExpectNear(Vector3(camera->WorldToCameraMatrix() * Vector4(ahead, 1.0f)), {0.0f, 0.0f, -5.0f}, 1e-4f);
    // Right and Up have no part along Forward, so the depth stays 0 and the offsets 2 and 1 come
    // through unchanged as x and y.
    const Vector3 onTheRight = t.Position() + t.Right() * 2.0f + t.Up() * 1.0f;
    Testing::ExpectNear(Vector3(camera->WorldToCameraMatrix() * Vector4(onTheRight, 1.0f)), {2.0f, 1.0f, 0.0f}, 1e-4f);
    Testing::ExpectNear(camera->Position(), t.Position(), 1e-4f);
}

// A yaw of 90 degrees turns the view onto +x, which puts world -z on the right. The point (10, 0,
// -2) therefore has depth 10, lies right of the middle and stays at half height.
TEST_F(CameraTest, ACameraLookingAlongTheCourseSeesMinusZOnItsRight) {
    camera->GetTransform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, Quaternions::Euler(0.0f, 90.0f, 0.0f));
    const Vector3 screen = camera->WorldToScreenPoint({10.0f, 0.0f, -2.0f});
    EXPECT_GT(screen.x, Screen::Width() * 0.5f);
    EXPECT_NEAR(screen.y, Screen::Height() * 0.5f, 1e-2f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f) << "z is the depth in front of the camera";
    EXPECT_LT(camera->WorldToScreenPoint({-10.0f, 0.0f, 0.0f}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, AnOverriddenWorldToCameraMatrixDrivesProjectionUntilReset) {
    const Vector3 point{3.0f, 1.0f, 2.0f};
    const Vector3 before = camera->WorldToScreenPoint(point);
    // The translation is multiplied on the left of the view matrix, so it moves points in camera
    // space, not in the world: +0.3 shifts the image right and -0.2 shifts it down. Screen y grows
    // upward, hence the smaller y expected below.
    const Matrix4x4 nudge = glm::translate(Matrix4x4(1.0f), Vector3(0.3f, -0.2f, 0.0f));
    const Matrix4x4 shaken = nudge * camera->WorldToCameraMatrix();
    camera->SetWorldToCameraMatrix(shaken);
    EXPECT_TRUE(camera->HasWorldToCameraOverride());
    camera->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});  // ignored while overridden
    const Vector3 during = camera->WorldToScreenPoint(point);
    EXPECT_GT(during.x, before.x);
    EXPECT_LT(during.y, before.y);
    const Ray ray = camera->ScreenPointToRay({during.x, during.y});
    // With a unit direction, the length of this cross product is the distance from the point to
    // the ray's line, so no parameter along the ray has to be solved for.
    EXPECT_LT(Magnitude(glm::cross(point - ray.origin, ray.direction)), 1e-3f) << "rays follow the override too";

    // The move made during the override was stored, not lost: after the reset the position read
    // back is the new 100, not the SetUp pose.
    camera->ResetWorldToCameraMatrix();
    EXPECT_FALSE(camera->HasWorldToCameraOverride());
    Testing::ExpectNear(camera->Position(), {100.0f, 0.0f, 0.0f}, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTripOnAPortraitPhoneScreen) {
    ASSERT_EQ(camera->PixelWidth(), 1080);
    ASSERT_EQ(camera->PixelHeight(), 1920);
    // Each entry is pixel x, pixel y and depth. The centre, two opposite corners and two
    // off-centre points cover both ends of the screen, with depths from 0.3 to 900.
    const Vector3 points[] = {{540.0f, 960.0f, 5.0f},
                              {0.0f, 0.0f, 0.3f},
                              {1080.0f, 1920.0f, 40.0f},
                              {100.0f, 1800.0f, 12.5f},
                              {1000.0f, 30.0f, 900.0f}};
    for (const Vector3& screen : points) {
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 0.02f);
        EXPECT_NEAR(back.y, screen.y, 0.02f);
        // Float error grows with depth, so the tolerance does too: 0.09 at depth 900, but never
        // below 1e-4 for depths under 1.
        EXPECT_NEAR(back.z, screen.z, 1e-4f * std::max(1.0f, screen.z));
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(Magnitude(ray.direction), 1.0f, 1e-5f);
        const Vector3 start = camera->WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(start.z, camera->NearClipPlane(), 1e-4f) << "rays start on the near plane";
        // The ray passes through the world point.
        EXPECT_LT(Magnitude(glm::cross(world - ray.origin, ray.direction)), 1e-3f * std::max(1.0f, screen.z));
    }
}

TEST_F(CameraTest, ProjectionFollowsTheScreenAndTheLens) {
    camera->GetTransform().SetPositionAndRotation(Vectors::Zero, Quaternions::Identity);
    // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
    const float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // Half of a 60 degree lens is 30 degrees, so at depth 10 the edge is 10 * 0.577 = 5.77 up,
    // which must map to the top pixel row, 1920.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, top, 10.0f}).y, 1920.0f, 0.05f);
    // At 90 degrees the half angle is 45 and its tangent 1, so the edge at depth 10 is exactly 10
    // up.
    camera->SetFieldOfView(90.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 10.0f, 10.0f}).y, 1920.0f, 0.05f);
    Screen::SetResolution(1920, 1080);
    EXPECT_NEAR(camera->Aspect(), 1920.0f / 1080.0f, 1e-6f);
    // The field of view is vertical, so turning the screen to landscape widens the view sideways:
    // 10 * 1920 / 1080 = 17.78 at depth 10 reaches the right edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({10.0f * 1920.0f / 1080.0f, 0.0f, 10.0f}).x, 1920.0f, 0.1f);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    auto& other = SceneObject::Create("Other");
    Camera& untagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    camera->SetEnabled(false);
    // There is no fallback: an enabled camera without the tag is not picked when the tagged one is
    // off.
    EXPECT_EQ(Camera::Main(), nullptr);
    other.SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), &untagged);
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabling it again first makes sure the null result below comes from the destruction and not
    // from the disabled flag.
    camera->SetEnabled(true);
    DestroyImmediate(camera->Owner());
    EXPECT_EQ(Camera::Main(), nullptr);
    // The other camera still exists here, but its object is inactive, so the list leaves it out.
    EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
