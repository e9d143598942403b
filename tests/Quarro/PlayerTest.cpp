/*
 * Tests the runner's movement, jump, sneak, growth and model heading on a small baked course
 * instead of a shipped level. Setup bakes the walkable mesh first, takes its height, then builds
 * and wires the player and runs one frame, so each test starts with a player that is initialised
 * but not yet moving. The root carries the position in the game and is held to the mesh, while the
 * model is a separate object that follows it. That split is why many checks compare the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Quarro/Player.h"
#include "Quarro/PlayerModelController.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/Haptics.h"
#include "support/RuntimeFixture.h"

namespace {

using Quarro::Player;

// A flat walkable box 10 long (x 0 to 10) and 4 wide (z -2 to 2), and a player built as its prefab is:
// root, a visual model with the model as its first child, a camera target.
class PlayerTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto& course = Engine::SceneObject::Create("Course");
        auto& surface = course.AddComponent<Engine::NavMeshSurface>();
        auto& box = Engine::SceneObject::Create("Box", &course.GetTransform());
        box.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        box.AddComponent<Engine::BoxCollider>().SetSize({10.0f, 1.0f, 4.0f});
        ASSERT_TRUE(surface.BuildNavMesh());
        // The box's top is at y = 0.5, but the height is sampled from the baked mesh, since that
        // is the surface the player is held to. The result is dereferenced directly, which relies
        // on the successful build asserted above.
        groundY = Engine::NavMesh::SamplePosition({5.0f, 0.5f, 0.0f}, 1.0f)->position.y;

        // The player and its parts are created and wired within one batch, so both references are
        // set before it ends and the first frame runs.
        runtime->BeginBatch();
        auto& root = Engine::SceneObject::Create("Player");
        root.GetTransform().SetPosition({2.0f, groundY, 0.0f});
        player = &root.AddComponent<Player>();
        auto& visualObject = Engine::SceneObject::Create("Visual", &root.GetTransform());
        visual = &visualObject.AddComponent<Quarro::PlayerModelController>();
        // The model has to be the first child of the visual, as in the prefab.
        model = &Engine::SceneObject::Create("Model", &visualObject.GetTransform()).GetTransform();
        target = &Engine::SceneObject::Create("CameraTarget", &root.GetTransform()).GetTransform();
        SetField("m_visual", visual);
        SetField("m_cameraTarget", &target->Owner());
        runtime->EndBatch();
        // The visual leaves the root by the end of this frame, which the first test checks without
        // stepping again.
        Steps(1);
    }
    // The editor's wiring, through the registry as a scene file does it.
    template <typename T>
    void SetField(const char* name, T* value) {
        // The value must not be null, as it is dereferenced to make the reference. The registry
        // finds the field by its name, so renaming a member without its registered name breaks the
        // setup with the error text shown.
        std::string error;
        ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(*player, name, Engine::LiveReference(*value), &error))
            << error;
    }

    float groundY = 0.0f;
    Player* player = nullptr;
    Quarro::PlayerModelController* visual = nullptr;
    Engine::Transform* model = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(PlayerTest, TheVisualLeavesTheRootAndNothingMovesUntilTheLevelSaysSo) {
    EXPECT_EQ(visual->GetTransform().Parent(), nullptr) << "the model follows the root from outside it";
    const Engine::Vector3 start = player->Position();
    Steps(20);
    EXPECT_EQ(player->Position(), start);
}

TEST_F(PlayerTest, WithoutInputTheRootAdvancesExactlyTheForwardStepAndTheCameraFollowsPartly) {
    player->SetSpeeds(3.0f, 260.0f);
    player->SetIsMoving(true);
    const Engine::Vector3 before = player->Position();
    Steps(1);
    // One frame at 3 units per second is 3 / 60 = 0.05 units.
    EXPECT_NEAR(player->Position().x - before.x, 3.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(player->Position().z, before.z, 1e-5f);

    // Moved off the centre line, because at z = 0 the partial follow could not be told from a full
    // one. At z = -1.5 the camera target belongs at -1.5 / 2.5 = -0.6.
    player->GetTransform().SetPosition({3.0f, groundY, -1.5f});
    Steps(1);
    EXPECT_NEAR(target->Position().z, player->Position().z / 2.5f, 1e-5f);
    EXPECT_NEAR(target->Position().x, player->Position().x, 1e-5f);
    // The height comes from the model and not from the root, so the camera target rises with a
    // jump.
    EXPECT_NEAR(target->Position().y, visual->GetTransform().Position().y, 1e-5f);
}

TEST_F(PlayerTest, AStepOffTheMeshSnapsBackToItsEdgeAndFarFromItTheRootStays) {
    player->SetIsMoving(true);
    // Half a unit outside the box, whose edge is at z = 2, and so well within the sampling
    // distance.
    player->GetTransform().SetPosition({5.0f, groundY, 2.5f});
    Steps(1);
    // The mesh may end a little inside the box's edge, so anything from 1.65 up to the 2.05 of the
    // next check is accepted.
    EXPECT_NEAR(player->Position().z, 2.0f, 0.35f) << "the 4-unit sampling finds the edge";
    EXPECT_LE(player->Position().z, 2.05f);

    // At z = 9 the edge is 7 units away, beyond the sampling distance. The root then does not even
    // take its forward step, so the position must match exactly.
    const Engine::Vector3 far{5.0f, groundY, 9.0f};
    player->GetTransform().SetPosition(far);
    Steps(3);
    EXPECT_EQ(player->Position(), far) << "no walkable point within 4: the root holds";
}

TEST_F(PlayerTest, AJumpTeleportsOnceArcsTheModelAndEndsBackOnTheRun) {
    player->SetIsMoving(true);
    const Engine::Vector3 landing{6.0f, groundY, 1.0f};
    // The root is at the landing point as soon as the call returns. Only the model travels through
    // the air afterwards.
    player->Jump(landing);
    EXPECT_TRUE(player->IsJumping());
    EXPECT_EQ(player->Position(), landing);
    ASSERT_EQ(Engine::Haptics::Played().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Played()[0].preset, Engine::HapticPreset::LightImpact);

    player->Jump({9.0f, groundY, 0.0f});
    EXPECT_NEAR(player->Position().x, 6.0f, 1e-5f) << "a jump during a jump is ignored";
    EXPECT_EQ(Engine::Haptics::Played().size(), 1u);

    // Starts far below any real height so that the first frame replaces it. The height is measured
    // against the root, and the 40 frames, about 0.67 s, must be enough for the whole jump to end.
    float highest = -1e9f;
    for (int frame = 0; frame < 40; ++frame) {
        Steps(1);
        highest = std::max(highest, visual->GetTransform().Position().y - player->Position().y);
    }
    EXPECT_GT(highest, 0.5f) << "the model rose above the root";
    EXPECT_FALSE(player->IsJumping());
    EXPECT_NEAR(visual->GetTransform().Position().y, player->Position().y, 0.05f);
}

TEST_F(PlayerTest, SneakingFlagsThePlayerTurnsTheModelAndBuzzes) {
    player->Sneak(true, nullptr);
    EXPECT_TRUE(player->IsSneaking());
    // The visual has no parent by now, so its local angles are also its angles in the world.
    EXPECT_NEAR(visual->GetTransform().LocalEulerAngles().y, 180.0f, 0.01f);
    EXPECT_EQ(Engine::Haptics::Played().size(), 1u);
    player->Sneak(false, nullptr);
    EXPECT_FALSE(player->IsSneaking());
    EXPECT_EQ(Engine::Haptics::Played().size(), 1u) << "leaving is silent";
}

TEST_F(PlayerTest, TheGrowthTableSizesTheModelInterpolatedOrStepped) {
    struct Case {
        int lvl;
        bool interpolation;
        float expected;  // < 0: the size is left as it was
    };
    // The table maps level 1 to size 1 and level 10 to size 2. Interpolated, level 5 lies (5 - 1)
    // / (10 - 1) = 4/9 of the way, about 1.444; stepped, it keeps the size of the last entry
    // reached, 1. Levels past the last entry stay at 2, and levels below the first change nothing.
    const Case cases[] = {{5, true, 1.0f + 4.0f / 9.0f},
                          {5, false, 1.0f},
                          {0, true, -1.0f},
                          {0, false, -1.0f},
                          {10, true, 2.0f},
                          {40, true, 2.0f},
                          {12, false, 2.0f}};
    for (const Case& c : cases) {
        // No table entry gives 0.5, so an untouched model is recognisable, and the reset keeps one
        // case's size from passing for the next one's.
        model->SetLocalScale(Engine::Vector3(0.5f));
        player->SetGrows({{1, 1.0f}, {10, 2.0f}}, c.interpolation);
        player->Grow(c.lvl, *model, false);
        const float expected = c.expected < 0.0f ? 0.5f : c.expected;
        EXPECT_NEAR(model->LocalScale().x, expected, 1e-4f)
            << "level " << c.lvl << " interpolation " << c.interpolation;
    }
}

TEST_F(PlayerTest, DirectionsAreSignedYawsFromPlusX) {
    const struct {
        Engine::Vector3 direction;
        float yaw;
    } cases[] = {{{1, 0, 0}, 0.0f}, {{0, 0, -1}, 90.0f}, {{0, 0, 1}, -90.0f}, {{0, 5, 0}, 0.0f}, {{-1, 0, 0}, 180.0f}};
    for (const auto& c : cases) {
        visual->SetDirection(c.direction);
        // A half turn may come out as 180 or -180, the same heading, so the sign is checked only
        // for the other directions.
        EXPECT_NEAR(std::abs(visual->YRotation()), std::abs(c.yaw), 1e-3f);
        if (c.yaw != 180.0f) {
            EXPECT_NEAR(visual->YRotation(), c.yaw, 1e-3f);
        }
        // The inspector and the save of a scene see the yaw too.
        const std::optional<Engine::Json> stored = Engine::TypeRegistry::Instance().GetField(*visual, "m_yRotation");
        ASSERT_TRUE(stored.has_value());
        EXPECT_FLOAT_EQ(stored->get<float>(), visual->YRotation());
    }
}

}  // namespace
