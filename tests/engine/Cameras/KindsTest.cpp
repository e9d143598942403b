/*
 * Exercises the different kinds of virtual camera through a brain, as a game would see them. The
 * fixture sets up a brain that cuts and a target at the origin; each case builds one kind, with
 * child cameras where it needs them, and advances frames with Steps. Results are read from the
 * brain's current state and transform, so they cover the kind's own choice or computation and its
 * way out to the screen. Kinds that hold children run their own blends, apart from the brain's.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Cameras/BlendListCamera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/ClearShot.h"
#include "engine/Cameras/FreeLook.h"
#include "engine/Cameras/MixingCamera.h"
#include "engine/Cameras/StateDrivenCamera.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Each kind of camera live in a brain, on a small scene: a target at the origin and what the kind needs.
class KindsTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        brain = &SceneObject::Create("Rendering").AddComponent<CameraBrain>();
        // The brain cuts, so a blend seen in these cases comes from the camera kind itself.
        brain->SetDefaultBlend({BlendStyle::Cut, 0.0f, {}});
        target = &SceneObject::Create("Target").GetTransform();
    }
    // A fixed child camera at `position`, looking at the target.
    VirtualCamera& Child(VirtualCameraGroup& parent, const char* name, const Vector3& position, int priority = 10) {
        auto& child = SceneObject::Create(name, &parent.GetTransform()).AddComponent<VirtualCamera>();
        child.GetTransform().SetPosition(position);
        child.SetLookAt(target);
        child.SetPriority(priority);
        return child;
    }
    Vector3 Shown() const { return brain->CurrentCameraState().position; }
    Vector3 Looking() const { return brain->GetTransform().Forward(); }

    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
};

TEST_F(KindsTest, AVirtualCameraTrailsItsTargetWithDampingAndKeepsItFramed) {
    auto& camera = SceneObject::Create("Run").AddComponent<VirtualCamera>();
    camera.SetFollow(target);
    camera.SetLookAt(target);
    camera.SetFollowOffset({-8.0f, 6.0f, 0.0f});
    camera.SetTrackedObjectOffset({4.0f, 0.0f, 0.0f});
    camera.SetDamping(Vector3(0.5f));
    camera.SetAimDamping(0.5f);
    Steps(1);
    EXPECT_EQ(Shown(), Vector3(-8.0f, 6.0f, 0.0f)) << "placed without damping when it goes live";
    const Vector3 authored = Looking();

    target->SetPosition({10.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_GT(Shown().x, -8.0f);
    EXPECT_LT(Shown().x, 0.0f) << "damped, not jumped";
    // Position and look point lag behind the target by the same share, so the line between them
    // keeps its direction.
    EXPECT_NEAR(Looking().x, authored.x, 1e-4f) << "body and aim damped alike keep the angle";
    EXPECT_NEAR(Looking().y, authored.y, 1e-4f);
    Steps(30);  // 0.5 s: 99% of the way
    // The goal is 10 - 8 = 2. One percent of the 10 units moved is 0.1, which the tolerance of
    // 0.11 just covers.
    EXPECT_NEAR(Shown().x, 2.0f, 0.11f);

    camera.SetBinding(FollowBinding::TargetLocal);
    // A quarter turn about y carries the offset's -8 on x to +8 on z. Damping is zeroed below so
    // that one step shows the final place.
    target->SetRotation(Quaternions::Euler(0.0f, 90.0f, 0.0f));
    camera.SetDamping(Vector3(0.0f));
    Steps(1);
    EXPECT_NEAR(Shown().z, 8.0f, 1e-3f) << "the offset turns with the target";
}

TEST_F(KindsTest, AFreeLookOrbitsOnItsRigs) {
    auto& look = SceneObject::Create("Orbit").AddComponent<FreeLook>();
    look.SetFollow(target);
    // Each pair is a height and a radius, for the top, middle and bottom rig in that order. The y
    // axis runs from 0 at the bottom to 1 at the top and starts in the middle, which gives height
    // 2 and radius 5 below.
    look.SetOrbits({6.0f, 2.0f}, {2.0f, 5.0f}, {0.0f, 3.0f});
    Steps(1);
    EXPECT_NEAR(Shown().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Shown().z, -5.0f, 1e-4f) << "behind the target along -z";
    look.SetXAxis(90.0f);
    look.SetYAxis(1.0f);
    Steps(1);
    EXPECT_NEAR(Shown().x, -2.0f, 1e-4f);
    EXPECT_NEAR(Shown().y, 6.0f, 1e-4f);
    EXPECT_NEAR(Normalized(target->Position() - Shown()).x, Looking().x, 1e-4f) << "looking at the target";
    look.SetYAxis(0.25f);
    // A quarter up is halfway between the bottom radius 3 and the middle radius 5.
    EXPECT_FLOAT_EQ(look.CurrentOrbit().radius, 4.0f);
}

TEST_F(KindsTest, ABlendListPlaysItsCamerasInOrderAndLoops) {
    auto& list = SceneObject::Create("List").AddComponent<BlendListCamera>();
    VirtualCamera& first = Child(list, "First", {-5.0f, 1.0f, 0.0f});
    VirtualCamera& second = Child(list, "Second", {5.0f, 1.0f, 0.0f});
    // Each instruction names a child, the time it is held and the blend that leads into it. The
    // hold includes the blend: the second is left 0.5 s after it was chosen, not 0.75 s.
    list.SetInstructions({{Ref<VirtualCameraBase>(&first), 0.5f, {BlendStyle::Cut, 0.0f, {}}},
                          {Ref<VirtualCameraBase>(&second), 0.5f, {BlendStyle::Linear, 0.25f, {}}}});
    list.SetLoop(true);
    Steps(1);
    EXPECT_EQ(list.LiveChild(), &first);
    EXPECT_TRUE(first.IsLive()) << "shown through its parent";
    Steps(30);
    EXPECT_EQ(list.CurrentInstruction(), 1);
    EXPECT_NE(list.ActiveBlend(), nullptr) << "blending into the second";
    // 20 steps are a third of a second, longer than the 0.25 s blend, so the second camera is
    // shown unmixed.
    Steps(20);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-4f);
    // Now 35 steps since the switch, past the 30 of the hold. The first instruction cuts, so its
    // position shows at once.
    Steps(15);
    EXPECT_EQ(list.CurrentInstruction(), 0) << "round again";
    EXPECT_NEAR(Shown().x, -5.0f, 1e-4f);
}

TEST_F(KindsTest, AClearShotTakesTheBestChildThatSeesTheTarget) {
    auto& shot = SceneObject::Create("Shot").AddComponent<ClearShot>();
    shot.SetLookAt(target);
    shot.SetDefaultBlend({BlendStyle::Cut, 0.0f, {}});
    SceneObject& targetBody = target->Owner();
    targetBody.AddComponent<SphereCollider>().SetRadius(0.5f);  // met first on a clear line: still clear
    // The three children stand on separate lines to the target, so a wall can block one without
    // touching the others. By priority they rank Favourite 20, Backup 15, Other 10.
    VirtualCamera& favourite = Child(shot, "Favourite", {-10.0f, 0.0f, 0.0f}, 20);
    Child(shot, "Other", {0.0f, 0.0f, -10.0f}, 10);
    VirtualCamera& backup = Child(shot, "Backup", {0.0f, 0.0f, 10.0f}, 15);
    Steps(1);
    EXPECT_EQ(shot.LiveChild(), &favourite);

    auto& wall = SceneObject::Create("Wall").AddComponent<BoxCollider>();
    // Halfway along the favourite's line. It reaches only from x = -5.5 to -4.5, so both lines
    // along z stay open.
    wall.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    wall.SetSize({1.0f, 4.0f, 4.0f});
    Steps(1);
    EXPECT_TRUE(shot.IsShotBlocked(favourite));
    EXPECT_EQ(shot.LiveChild(), &backup) << "the best of the clear shots";
    EXPECT_NEAR(Shown().z, 10.0f, 1e-4f);

    // The first wall now blocks Backup and the second blocks Other, which leaves Favourite as the
    // one clear shot.
    wall.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    SceneObject::Create("Wall2").AddComponent<BoxCollider>().GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    Steps(1);
    EXPECT_EQ(shot.LiveChild(), &favourite) << "clear again";
}

TEST_F(KindsTest, AMixingCameraAveragesItsChildrenByWeight) {
    auto& mix = SceneObject::Create("Mix").AddComponent<MixingCamera>();
    Child(mix, "A", {0.0f, 0.0f, -10.0f});
    Child(mix, "B", {8.0f, 0.0f, -10.0f});
    mix.SetWeights({1.0f, 3.0f});
    Steps(1);
    // (0 * 1 + 8 * 3) / 4 = 6: the weights are divided by their sum and need not add up to 1.
    EXPECT_NEAR(Shown().x, 6.0f, 1e-4f);
    // A negative weight counts as none, so the sum is zero and there is nothing to average.
    mix.SetWeights({0.0f, -2.0f});
    Steps(1);
    EXPECT_NEAR(Shown().x, 0.0f, 1e-4f) << "no weight at all: the first child";
}

TEST_F(KindsTest, AStateDrivenCameraFollowsTheAnimatorsState) {
    AnimatorController controller;
    controller.parameters.push_back({"Boss", AnimatorParameterType::Bool});
    controller.states = {{"Run", 0.0f, true, {}}, {"Fight", 0.0f, true, {}}};
    controller.transitions = {{"Run", "Fight", {{"Boss", ConditionMode::If, 0.0f}}, -1.0f}};
    auto& animator = SceneObject::Create("Runner").AddComponent<Animator>();
    animator.SetController(&controller);

    auto& driven = SceneObject::Create("Driven").AddComponent<StateDrivenCamera>();
    VirtualCamera& run = Child(driven, "RunShot", {-6.0f, 2.0f, 0.0f});
    VirtualCamera& fight = Child(driven, "FightShot", {0.0f, 3.0f, -9.0f});
    driven.SetAnimatedTarget(&animator);
    // Instructions are matched by state name, not by place: "Fight" comes first here, yet the
    // "Run" child is live at the start.
    driven.SetInstructions({{"Fight", Ref<VirtualCameraBase>(&fight)}, {"Run", Ref<VirtualCameraBase>(&run)}});
    driven.SetDefaultBlend({BlendStyle::EaseInOut, 0.5f, {}});
    Steps(1);
    EXPECT_EQ(driven.LiveChild(), &run);
    animator.SetBool("Boss", true);
    // Two steps leave room for the animator to change state in one and the camera to see it in the
    // next.
    Steps(2);
    EXPECT_EQ(animator.CurrentState(), "Fight");
    EXPECT_EQ(driven.LiveChild(), &fight);
    EXPECT_NE(driven.ActiveBlend(), nullptr);
    // 40 steps are about 0.67 s, more than the 0.5 s blend, so the pose is the fight camera's own.
    Steps(40);
    EXPECT_NEAR(Shown().z, -9.0f, 1e-4f);
}

}  // namespace
