/*
 * Checks what RenderQueue collects from a scene, with no window or drawing involved. The tests
 * build objects through AddMesh, call Gather and inspect the resulting lists of meshes, lights,
 * shadows and particle systems. The queue and the animator poses live in the fixture, so repeated
 * gathers within a test carry animation forward.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/BlobShadow.h"
#include "engine/Graphics/Light.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Render/RenderQueue.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class RenderQueueTest : public ::Testing::RuntimeFixture {
protected:
    // The object is parented before SetPosition is called, and the tests pass world positions even
    // for children. The returned renderer lets a caller switch it or its owner off.
    MeshRenderer& AddMesh(const std::string& name, PrimitiveType type, Vector3 position, Vector3 scale,
                          Transform* parent = nullptr) {
        auto& object = SceneObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(type);
        return renderer;
    }
    // A fixed step of 1/60 second makes animation time depend on the number of calls alone.
    void Gather() { queue.Gather(*runtime, poses, 1.0f / 60.0f); }

    RenderQueue queue;
    AnimatorPose poses;
};

TEST_F(RenderQueueTest, GathersWhatIsActiveAndEnabledByMesh) {
    AddMesh("Ground", PrimitiveType::Box, {0, -0.5f, 0}, {20, 1, 6});
    AddMesh("Coin", PrimitiveType::Cylinder, {3, 1, 0}, {0.5f, 0.05f, 0.5f});
    // Two ways to drop out are covered: an inactive object here and a disabled renderer on the
    // next line. Ground and Coin remain, hence the count of 2.
    AddMesh("Hidden", PrimitiveType::Box, {0, 0, 0}, {1, 1, 1}).Owner().SetActive(false);
    AddMesh("Off", PrimitiveType::Sphere, {0, 0, 0}, {1, 1, 1}).SetEnabled(false);
    auto& sun = SceneObject::Create("Sun").AddComponent<Light>();
    SceneObject::Create("Second sun").AddComponent<Light>();
    auto& sparks = SceneObject::Create("Sparks").AddComponent<ParticleSystem>();
    SceneObject::Create("Idle sparks").AddComponent<ParticleSystem>();
    sparks.Play();
    Gather();
    EXPECT_EQ(queue.Meshes(PrimitiveType::Box).size(), 1u);
    EXPECT_EQ(queue.Meshes(PrimitiveType::Cylinder).size(), 1u);
    EXPECT_TRUE(queue.Meshes(PrimitiveType::Sphere).empty());
    EXPECT_EQ(queue.MeshCount(), 2);
    // Of two lights, the one created first is the main light.
    EXPECT_EQ(queue.MainLight(), &sun);
    ASSERT_EQ(queue.ParticleSystems().size(), 1u) << "only systems with live particles";
    EXPECT_EQ(queue.ParticleSystems().front(), &sparks);
}

TEST_F(RenderQueueTest, ACharactersShadowFallsOnTheGroundBelowNotOnItself) {
    // Centred at -0.5 with a height of 1, the box has its top at y = 0, which is where the shadow
    // should land.
    AddMesh("Ground", PrimitiveType::Box, {0, -0.5f, 0}, {20, 1, 6});
    auto& player = SceneObject::Create("Player");
    player.GetTransform().SetPosition({2, 0, 0});
    player.AddComponent<BlobShadow>();
    // Body and Hat sit above the ground within the player's own hierarchy; if they counted as
    // ground, the shadow would land on them.
    AddMesh("Body", PrimitiveType::Capsule, {2, 0.75f, 0}, {0.7f, 0.75f, 0.7f}, &player.GetTransform());
    AddMesh("Hat", PrimitiveType::Box, {2, 1.6f, 0}, {0.5f, 0.2f, 0.5f}, &player.GetTransform());
    Gather();
    ASSERT_EQ(queue.Shadows().size(), 1u);
    EXPECT_NEAR(queue.Shadows().front().centre.y, 0.0f, 1e-5f);
    EXPECT_NEAR(queue.Shadows().front().centre.x, 2.0f, 1e-5f);

    player.GetTransform().SetPosition({2, 2, 0});  // jumping: a fainter shadow
    Gather();
    ASSERT_EQ(queue.Shadows().size(), 1u);
    EXPECT_LT(queue.Shadows().front().opacity, BlobShadow().Opacity());
}

TEST_F(RenderQueueTest, AnAnimatorPosesTheMeshesBelowIt) {
    AnimatorController controller;
    controller.parameters = {{"Death", AnimatorParameterType::Bool, 0, 0, false}};
    auto& enemy = SceneObject::Create("Enemy");
    enemy.GetTransform().SetPosition({5, 0, 0});
    auto& animator = enemy.AddComponent<Animator>();
    animator.SetController(&controller);
    MeshRenderer& body = AddMesh("Body", PrimitiveType::Capsule, {5, 1, 0}, {1, 1, 1}, &enemy.GetTransform());
    Gather();
    // While Death is false the pose changes nothing, so the gathered matrix equals the transform's
    // own.
    EXPECT_EQ(queue.Meshes(PrimitiveType::Capsule).front().model, body.GetTransform().LocalToWorldMatrix());

    animator.SetBool("Death", true);
    // 60 gathers of 1/60 second play one second of the animation.
    for (int frame = 0; frame < 60; ++frame) Gather();
    const Matrix4x4& model = queue.Meshes(PrimitiveType::Capsule).front().model;
    const Vector3 centre = Vector3(model * Vector4(0, 0, 0, 1));
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f) << "lying on the ground, pivoting at the feet";
    // The body's centre was 1 above the feet at (5, 0, 0). A quarter turn about them carries that
    // offset from +y to -z.
    EXPECT_NEAR(Distance(centre, Vector3(5, 0, -1)), 0.0f, 1e-4f);
}

}  // namespace
