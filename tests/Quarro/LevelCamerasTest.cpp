/*
 * Follows the cameras through a run on the shipped scene: the run camera that trails the player,
 * the blend to the finish camera, and the short shake after a hit. The virtual cameras only
 * propose a pose and the brain picks or blends between them, so the tests compare the brain's
 * state with where the real camera ends up. Frames have to pass between a cause and its check,
 * because the cameras are updated once per frame.
 */
#include <gtest/gtest.h>

#include "Quarro/FinishLine.h"
#include "Quarro/LootItem.h"
#include "Quarro/RunCamera.h"
#include "ShippedLevelFixture.h"
#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/CameraBrain.h"

namespace {

using VantorTools::CameraManager::CameraManager;

// The shipped main scene's camera manager over the first level's cameras.
class LevelCamerasTest : public Testing::ShippedLevelFixture {
protected:
    static CameraManager& Cameras() { return *CameraManager::Instance(); }
    // The pose actually drawn, after any blending, as opposed to that of a virtual camera.
    Engine::Vector3 Drawn() const { return CameraManager::Instance()->Camera()->GetTransform().Position(); }
};

TEST_F(LevelCamerasTest, TheRunCameraIsLiveFromTheStartAndTrailsTheRunner) {
    Engine::VirtualCamera* run = Quarro::RunCamera::Current();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Follow(), player->Target());
    EXPECT_EQ(Cameras().CurrentManagedCamera()->Owner().Name(), Quarro::RunCamera::c_runCamera);
    EXPECT_EQ(Cameras().Brain()->ActiveVirtualCamera(), run);
    EXPECT_FALSE(Cameras().Brain()->IsBlending()) << "a new level cuts to its run camera";
    // The expected pose is built from the target and the offset, so a camera still easing into
    // place would fail here.
    const Engine::Vector3 behind = player->Target()->Position() + run->FollowOffset();
    EXPECT_NEAR(Engine::Distance(Drawn(), behind), 0.0f, 1e-3f);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(LevelCamerasTest, TheFinishBlendsFromTheRunCameraToTheFinishCamera) {
    Quarro::FinishLine* finish = Engine::FindObjectOfType<Quarro::FinishLine>();
    ASSERT_NE(finish, nullptr);
    const Engine::Vector3 runPose = Drawn();
    // Puts the runner straight into the trigger instead of playing the course. At least one step
    // must pass before the finish line knows the player, which shows that the contact did it.
    player->GetTransform().SetPosition(finish->TriggerPosition());
    ASSERT_GE(StepsUntil([&] { return finish->Player() != nullptr; }, 10), 1);
    // The blend starts in the frame after the finish line has taken the player.
    Steps(1);
    ASSERT_TRUE(Cameras().Brain()->IsBlending());
    EXPECT_EQ(Cameras().CurrentManagedCamera()->Owner().Name(), Quarro::Level::c_finishCamera);
    EXPECT_FLOAT_EQ(Cameras().Brain()->ActiveBlend()->Duration(), 1.2f) << "the finish camera's own transition";
    // Still within the 1.2 second blend, as the wait below needs at least one more step to see it
    // end.
    Steps(36);
    const Engine::Vector3 midway = Drawn();
    ASSERT_GE(StepsUntil([&] { return !Cameras().Brain()->IsBlending(); }, 60), 1);
    const Engine::VirtualCameraBase* finishCamera = Cameras().CurrentManagedCamera()->VirtualCameraBase();
    EXPECT_EQ(Cameras().Brain()->ActiveVirtualCamera(), finishCamera);
    EXPECT_EQ(finishCamera->Follow(), player->Visual());
    // More than one unit from both ends shows a gradual move; a cut would put the midway pose on
    // one of them.
    EXPECT_GT(Engine::Distance(midway, Drawn()), 1.0f);
    EXPECT_GT(Engine::Distance(midway, runPose), 1.0f);
    EXPECT_FALSE(Quarro::RunCamera::Current()->Owner().ActiveSelf()) << "the run camera is switched off";
}

TEST_F(LevelCamerasTest, AHitShakesTheCameraBriefly) {
    Touch(0);
    Quarro::LootItem* item = Engine::FindObjectOfType<Quarro::LootItem>();
    ASSERT_NE(item, nullptr);
    Quarro::Inventory::Main()->Equip(*item, true);  // a runner at level 0 would die of the hit instead
    Steps(5);
    ASSERT_GT(player->CurrentLvl(), 0);
    player->Damage(player->Position(), "Spikes", player->Position());
    ASSERT_EQ(CameraManager::Shakes().size(), 1u);
    Steps(1);
    const Engine::Camera& camera = *Cameras().Camera();
    // The shake goes into an override of the view matrix. It must be taken off when the last shake
    // ends, or the view would stay displaced.
    EXPECT_TRUE(camera.HasWorldToCameraOverride());
    ASSERT_GE(StepsUntil([&] { return CameraManager::Shakes().empty(); }, 60), 1);
    EXPECT_FALSE(camera.HasWorldToCameraOverride());
}

}  // namespace
