/*
 * Pins down the conventions of rotations and the scene hierarchy: the order of Euler turns, world
 * poses under a parent, sibling order and aiming. Vectors and angles are compared through
 * ExpectNear, nodes by address. The hierarchy tests change a parent, a pose or an order step by
 * step and read back in between, so later checks build on earlier statements.
 */
#include <gtest/gtest.h>

#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Quaternion.h"
#include "support/ExpectNear.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

using TransformTest = Testing::RuntimeFixture;

TEST_F(TransformTest, EulerAppliesZThenXThenYAndYawTurnsForwardTowardPlusX) {
    Testing::ExpectNear(Quaternions::Euler(0, 90, 0) * Vectors::Forward, Vectors::Right);
    Testing::ExpectNear(Quaternions::Euler(0, 90, 0) * Vectors::Right, Vectors::Back);
    // z first, then x, then y
    const Quaternion composed = Quaternions::AngleAxis(30, Vectors::Up) * Quaternions::AngleAxis(20, Vectors::Right) *
                                Quaternions::AngleAxis(10, Vectors::Forward);
    // A quaternion product applies its rightmost factor first, so this turns 10 about z, then 20
    // about x, then 30 about y.
    Testing::ExpectNear(Quaternions::Euler(20, 30, 10) * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
    Testing::ExpectNear(Quaternions::EulerAngles(Quaternions::Euler(20, 30, 10)), {20, 30, 10});
    // A negative angle comes back wrapped upwards: -20 reads as 360 - 20 = 340.
    Testing::ExpectNear(Quaternions::EulerAngles(Quaternions::Euler(-20, 0, 0)), {340, 0, 0});
}

TEST_F(TransformTest, WorldPoseFollowsTheParentAndStaysWhenReparented) {
    auto& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternions::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The local offset of 1 along z is doubled by the parent's scale and turned onto +x by its
    // yaw: 10 + 2 = 12.
    Testing::ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    Testing::ExpectNear(child.GetTransform().Forward(), Vectors::Right);

    parent.GetTransform().SetPosition({20, 0, 0});
    Testing::ExpectNear(child.GetTransform().Position(), {22, 0, 0});  // the cached world pose was refreshed

    // Detaching keeps the world pose, so the scale of 2 that came from the parent must end up in
    // the child's own.
    child.GetTransform().SetParent(nullptr);
    Testing::ExpectNear(child.GetTransform().Position(), {22, 0, 0});
    Testing::ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    // The way back from world to local: 22 - 20 = 2 along x, turned back onto z and halved by the
    // scale, gives 1.
    Testing::ExpectNear(parent.GetTransform().InverseTransformPoint({22, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    auto& root = SceneObject::Create("root");
    auto& a = SceneObject::Create("a", &root.GetTransform());
    auto& b = SceneObject::Create("b", &root.GetTransform());
    auto& c = SceneObject::Create("c", &b.GetTransform());
    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1);
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(root.GetTransform().Find("b/c"), &c.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("b/x"), nullptr);
    c.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(b.GetTransform().ChildCount(), 0);
    // c hangs under a, and a under root, so root would become its own ancestor.
    root.GetTransform().SetParent(&c.GetTransform());  // a cycle: refused
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
}

TEST_F(TransformTest, LookAtAimsForward) {
    auto& eye = SceneObject::Create("eye");
    eye.GetTransform().SetPosition({0, 5, -10});
    eye.GetTransform().LookAt(Vector3{0, 5, 0});
    Testing::ExpectNear(eye.GetTransform().Forward(), Vectors::Forward);
    eye.GetTransform().LookAt(Vector3{10, 5, -10});
    Testing::ExpectNear(eye.GetTransform().Forward(), Vectors::Right);
    // Forward alone would not reveal a roll about the view axis; checking Right as well does.
    Testing::ExpectNear(eye.GetTransform().Right(), Vectors::Back);
}

}  // namespace
