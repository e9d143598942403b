#include <gtest/gtest.h>

#include <string>

#include "Quarro/JumpZone.h"
#include "Quarro/Player.h"
#include "Quarro/SneakZone.h"
#include "Quarro/TriggerEvent.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "ShippedSceneFixture.h"

namespace {

// A shipped level's scene as the game loads it, with the player walked by hand through its zones.
class ZoneContentTest : public Testing::ShippedSceneFixture {
protected:
    void Load(const std::string& name) {
        player = ShippedSceneFixture::Load(name.c_str());
        ASSERT_NE(player, nullptr);
    }
    template <typename Zone>
    Zone* ZoneUnder(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Find(name);
        if (!object || object->GetTransform().ChildCount() == 0) return nullptr;
        return object->GetTransform().GetChild(0)->Owner().GetComponent<Zone>();
    }
    void MovePlayerTo(const Engine::Vector3& position) {
        player->GetTransform().SetPosition(position);
        Steps(3);
    }
    Quarro::Player* player = nullptr;
};

// The fifth level's first sneak zone, laid across the course at x = 40.
TEST_F(ZoneContentTest, TheBushesMakeThePlayerCreepAcrossTheWholeCourse) {
    Load("Level_5");
    Quarro::SneakZone* zone = ZoneUnder<Quarro::SneakZone>("Sneak");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Name(), "Sneak");
    EXPECT_EQ(zone->Owner().Layer(), Engine::Layers::NameToLayer("Zone"));
    for (float z : {-4.5f, 0.0f, 4.5f}) {
        MovePlayerTo({38.0f, 0.5f, z});
        EXPECT_TRUE(player->IsSneaking()) << "z = " << z;
        MovePlayerTo({45.0f, 0.5f, z});
        EXPECT_FALSE(player->IsSneaking()) << "z = " << z;
    }
}

// The fourth level's first ramp is one lane wide: it hops a runner in the middle lane over the enemy that
// stands right behind it.
TEST_F(ZoneContentTest, TheRampHopsItsLaneOverWhatStandsBehindItAndOnlyItsLane) {
    Load("Level_4");
    ASSERT_NE(ZoneUnder<Quarro::JumpZone>("Ramp"), nullptr);
    MovePlayerTo({22.0f, 0.5f, -4.5f});
    EXPECT_FALSE(player->IsJumping()) << "the right lane has no ramp";
    MovePlayerTo({22.0f, 0.5f, 0.0f});
    ASSERT_TRUE(player->IsJumping());
    const Engine::Vector3 landed = player->GetTransform().Position();
    // Past the enemy at x = 25 with the player's width to spare.
    EXPECT_GT(landed.x - 0.4f, 25.5f);
    EXPECT_NEAR(landed.y, 0.5f, 1e-3f) << "on top of the course";
    EXPECT_NEAR(landed.z, 0.0f, 1e-3f);
}

}  // namespace
