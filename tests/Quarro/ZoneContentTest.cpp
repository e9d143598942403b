#include <gtest/gtest.h>

#include <string>

#include "Quarro/JumpZone.h"
#include "Quarro/Player.h"
#include "Quarro/SneakZone.h"
#include "Quarro/TriggerEvent.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "support/RuntimeFixture.h"

namespace {

// The third level's scene as the game loads it, with the player walked by hand through its zones.
class ZoneContentTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        ASSERT_TRUE(Engine::PhysicsSettings::Current().LoadFromFile(std::string(QUARRO_TEST_ASSETS) + "/project_settings.json"));
        const Engine::SceneId scene = runtime->CreateScene("Level_3");
        runtime->SetActiveScene(scene);
        const auto result = Engine::SceneFile::LoadFile(std::string(QUARRO_TEST_ASSETS) + "/scenes/Level_3.scene.json", scene);
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
        Steps(2);
        Engine::SceneObject* root = Engine::SceneObject::Find("Player");
        ASSERT_NE(root, nullptr);
        player = root->GetComponent<Quarro::Player>();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::NavMesh::RemoveAllData();
        Engine::AssetDatabase::UnloadAll();
        Engine::Layers::ResetToDefaults();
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

TEST_F(ZoneContentTest, TheSneakZoneMakesThePlayerCreepAcrossItsWidth) {
    Quarro::SneakZone* zone = ZoneUnder<Quarro::SneakZone>("SneakZone_Bushes");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Name(), "SneakZone_Bushes");
    EXPECT_EQ(zone->Owner().Layer(), Engine::Layers::NameToLayer("Zone"));
    MovePlayerTo({30.0f, 0.5f, 2.5f});
    EXPECT_TRUE(player->IsSneaking());
    MovePlayerTo({36.0f, 0.5f, 2.5f});
    EXPECT_FALSE(player->IsSneaking());
}

TEST_F(ZoneContentTest, TheJumpZoneLandsThePlayerOnTheCourseAhead) {
    ASSERT_NE(ZoneUnder<Quarro::JumpZone>("JumpZone_Hop"), nullptr);
    MovePlayerTo({52.0f, 0.5f, -1.0f});
    ASSERT_TRUE(player->IsJumping());
    const Engine::Vector3 landed = player->GetTransform().Position();
    EXPECT_NEAR(landed.x, 57.0f, 1e-3f);
    EXPECT_NEAR(landed.y, 0.5f, 1e-3f) << "on top of the course";
    EXPECT_NEAR(landed.z, -1.0f, 1e-3f);
}

}  // namespace
