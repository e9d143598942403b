/*
 * Drives sneak, jump and damage zones by placing a player inside their trigger boxes and reading
 * back how the player reacts. A case first builds its zones and sets their reflected fields, then
 * moves the player; the steps run by that move let the contact reach the zone. Jump cases also lay
 * ground boxes, since the landing height depends on what lies below the hop. The player and the
 * runtime are shared by the helpers, so a case's moves build on one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "Quarro/DamageZone.h"
#include "Quarro/JumpZone.h"
#include "Quarro/Player.h"
#include "Quarro/SneakZone.h"
#include "Quarro/TriggerEvent.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/TypeRegistry.h"
#include "RunnerBody.h"
#include "support/RuntimeFixture.h"

namespace {

constexpr int PlayerLayer = 8;
constexpr int GroundLayer = 11;
constexpr int ZoneLayer = 12;

// A player (kinematic body and capsule, on the player layer) standing at the origin, and zones built as
// their prefabs are: a trigger box on the zone layer, under a parent whose name the zone reports.
class ZonesTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::Layers::SetName(PlayerLayer, "Player");
        Engine::Layers::SetName(GroundLayer, "Ground");
        Engine::Layers::SetName(ZoneLayer, "Zone");
        runtime->BeginBatch();
        Engine::SceneObject& root = Testing::MakeRunnerBody("Player", PlayerLayer);
        player = &root.AddComponent<Quarro::Player>();
        runtime->EndBatch();
        Steps(2);
    }

    // Zone has to be a component with a reflected field called m_trigger. The trigger is added
    // first so that it exists to be referenced, and the field is filled before the batch closes.
    template <typename Zone>
    Zone& MakeZone(const std::string& parentName, const Engine::Vector3& position, const Engine::Vector3& size,
                   Engine::LayerMask mask = Engine::LayerMask::FromLayer(PlayerLayer)) {
        Engine::SceneObject& parent = Engine::SceneObject::Create(parentName);
        runtime->BeginBatch();
        Engine::SceneObject& object = Engine::SceneObject::Create("Zone", &parent.GetTransform());
        object.SetLayer(ZoneLayer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>().SetSize(size);
        auto& trigger = object.AddComponent<Quarro::TriggerEvent>();
        trigger.SetTriggerWithLayers(mask);
        Zone& zone = object.AddComponent<Zone>();
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_TRUE(
            Engine::TypeRegistry::Instance().SetField(zone, "m_trigger", Engine::LiveReference(trigger), &error))
            << error;
        runtime->EndBatch();
        return zone;
    }
    // A fatal failure here leaves only this helper, so the calling test carries on after it.
    static void Set(Engine::Object& object, const char* field, const Engine::Json& value) {
        std::string error;
        ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(object, field, value, &error)) << error;
    }
    void MovePlayerTo(const Engine::Vector3& position) {
        player->GetTransform().SetPosition(position);
        Steps(3);  // at least one fixed step, where trigger contacts are found
    }

    Quarro::Player* player = nullptr;
};

TEST_F(ZonesTest, SneakingLastsWhileInsideAndTheLatestEntryRestartsTheClock) {
    // Along x the first box spans 3 to 7 and the second 6 to 10, so x = 4 is in the first, 6.5 in
    // both and 8.5 in the second alone.
    Quarro::SneakZone& first = MakeZone<Quarro::SneakZone>("Bushes", {5.0f, 0.5f, 0.0f}, {4.0f, 2.0f, 4.0f});
    Quarro::SneakZone& second = MakeZone<Quarro::SneakZone>("Tall grass", {8.0f, 0.5f, 0.0f}, {4.0f, 2.0f, 4.0f});
    EXPECT_EQ(first.Name(), "Bushes");

    MovePlayerTo({4.0f, 0.5f, 0.0f});
    ASSERT_TRUE(player->IsSneaking());
    Steps(30);
    // Thirty steps make the half second; the tolerance leaves room for the steps MovePlayerTo has
    // already run inside the box.
    EXPECT_NEAR(first.Duration(), 0.5f, 0.06f);

    MovePlayerTo({6.5f, 0.5f, 0.0f});  // inside both
    EXPECT_TRUE(player->IsSneaking());
    EXPECT_LT(second.Duration(), 0.06f);

    MovePlayerTo({8.5f, 0.5f, 0.0f});  // out of the first only: leaving either zone ends the sneak
    EXPECT_FALSE(player->IsSneaking());
}

TEST_F(ZonesTest, ALayerOutsideTheMaskRaisesNothing) {
    // The player ends at the centre of this box, so the mask alone keeps the zone quiet.
    MakeZone<Quarro::SneakZone>("Bushes", {5.0f, 0.5f, 0.0f}, {4.0f, 2.0f, 4.0f},
                                Engine::LayerMask::FromLayer(GroundLayer));
    MovePlayerTo({5.0f, 0.5f, 0.0f});
    EXPECT_FALSE(player->IsSneaking());
}

class JumpZoneTest : public ZonesTest {
protected:
    // The box spans x 4.5 to 5.5 and z -2 to 2. A hop adds 6 to x and takes 1.5 from z. The fields
    // are set before the player moves in, since entering is what starts the hop.
    Quarro::JumpZone& Ramp() {
        Quarro::JumpZone& zone = MakeZone<Quarro::JumpZone>("Ramp", {5.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
        Set(zone, "m_forwardValue", 6.0);
        Set(zone, "m_lateralValue", -1.5);
        return zone;
    }
    void Ground(const Engine::Vector3& center, const Engine::Vector3& size, bool trigger = false) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Ground");
        object.SetLayer(GroundLayer);
        object.GetTransform().SetPosition(center);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
    }
};

TEST_F(JumpZoneTest, TheLandingIsOnTheWalkableSurfaceBelowTheHop) {
    Ground({11.0f, -0.75f, 0.0f}, {4.0f, 1.0f, 6.0f});       // top at y -0.25, lower than the take-off
    // This box covers the landing column with its top at y 1.5, so counting it as ground would
    // raise the landing well above the expected -0.25.
    Ground({11.0f, 1.0f, -1.5f}, {1.0f, 1.0f, 1.0f}, true);  // a trigger on that layer is not ground
    Ramp();
    MovePlayerTo({5.0f, 0.5f, 0.2f});
    ASSERT_TRUE(player->IsJumping());
    // The root is already at the landing point while the jump still runs: x is 5 + 6 = 11 and z is
    // 0.2 - 1.5 = -1.3.
    const Engine::Vector3 landed = player->GetTransform().Position();
    EXPECT_NEAR(landed.x, 11.0f, 1e-4f);
    EXPECT_NEAR(landed.y, -0.25f, 1e-3f);
    EXPECT_NEAR(landed.z, -1.3f, 1e-4f);
}

TEST_F(JumpZoneTest, OverAGapTheLandingStaysFourUnitsAboveTheTakeOff) {
    Ground({11.0f, -30.0f, 0.0f}, {4.0f, 1.0f, 6.0f});  // more than 20 units below the search start
    Quarro::JumpZone& zone = Ramp();
    // Asked directly, without moving the player. The ground's top is at -29.5, too deep to be
    // found, so y is 0.5 + 4 = 4.5.
    const Engine::Vector3 landing = zone.LandingFrom({5.0f, 0.5f, 0.0f});
    EXPECT_NEAR(landing.x, 11.0f, 1e-4f);
    EXPECT_NEAR(landing.y, 4.5f, 1e-4f);
    EXPECT_NEAR(landing.z, -1.5f, 1e-4f);
}

TEST_F(JumpZoneTest, AJumpZoneEnteredMidJumpIsIgnored) {
    // The ground reaches from x -9 to 31, so a second hop would also have a surface to land on, at
    // x = 17; staying at 11 shows that none began.
    Ground({11.0f, -0.75f, 0.0f}, {40.0f, 1.0f, 6.0f});
    Ramp();
    Quarro::JumpZone& next = MakeZone<Quarro::JumpZone>("Second ramp", {11.0f, 0.0f, -1.5f}, {2.0f, 2.0f, 4.0f});
    Set(next, "m_forwardValue", 6.0);
    MovePlayerTo({5.0f, 0.5f, 0.0f});
    ASSERT_TRUE(player->IsJumping());
    Steps(3);  // the landing lies inside the second zone
    EXPECT_NEAR(player->GetTransform().Position().x, 11.0f, 1e-4f);
}

TEST_F(ZonesTest, ADamageZoneReportsItsParentsNameAndItsPosition) {
    Quarro::DamageZone& zone = MakeZone<Quarro::DamageZone>("Spikes", {5.0f, 0.5f, 1.0f}, {1.0f, 2.0f, 4.0f});
    Set(zone, "m_forwardValue", 2.0);
    Set(zone, "m_lateralValue", -1.0);
    EXPECT_EQ(zone.ElementName(), "Spikes");
    // Measured from the zone's own position, not the player's: x is 5 + 2 = 7 and z is 1 - 1 = 0.
    const Engine::Vector3 damagePosition = zone.DamagePosition();
    EXPECT_NEAR(damagePosition.x, 7.0f, 1e-5f);
    EXPECT_NEAR(damagePosition.z, 0.0f, 1e-5f);
}

TEST_F(ZonesTest, ADamageZoneHurtsOnEntryButNotDuringTheGracePeriod) {
    MakeZone<Quarro::DamageZone>("Spikes", {5.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
    MakeZone<Quarro::DamageZone>("More spikes", {7.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
    player->UpdateLvl(3, false);
    int damages = 0;
    player->AddOnDamageListener([&] { ++damages; });
    MovePlayerTo({5.0f, 0.5f, 0.0f});
    EXPECT_EQ(damages, 1);
    EXPECT_TRUE(player->IsDamaging());
    // The boxes are a unit apart, so this is a fresh entry into another zone, and only the grace
    // period keeps the count at one.
    MovePlayerTo({7.0f, 0.5f, 0.0f});
    EXPECT_EQ(damages, 1) << "still in the grace period";
}

}  // namespace
