#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/Enemy.h"
#include "Quarro/FinishLine.h"
#include "Quarro/Player.h"
#include "ShippedLevelFixture.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Input/Screen.h"

namespace {

using Testing::Status;

// The shipped first level played as a person plays it: through the touch layer, at the frame rates
// phones really run at.
class GameFeelTest : public Testing::ShippedLevelFixture {
protected:
    // A finger that goes down at `from`, slides `pixels` sideways at an even pace over `seconds` and lifts,
    // stepped at `fps`; then a second of frames for the model to settle.
    void Drag(Engine::Vector2 from, float pixels, float seconds, double fps) {
        const double step = 1.0 / fps;
        touches->Down(0, from);
        runtime->Step(step);
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int frame = 1; frame <= frames; ++frame) {
            touches->Move(0, {from.x + pixels * static_cast<float>(frame) / static_cast<float>(frames), from.y});
            runtime->Step(step);
        }
        touches->Up(0);
        runtime->Step(step);
    }
    // The runner's lateral travel for a drag of one centimetre to the right, at `fps`.
    float CentimetreDragTravel(double fps) {
        const float startZ = player->Position().z;
        Drag({400.0f, 500.0f}, VantorTools::VirtualJoysticks::VirtualJoystick::PxPerCm(), 0.4f, fps);
        return player->Position().z - startZ;
    }
    int FramesUntilFinishTrigger(int limit = 60 * 12) {
        const std::vector<Quarro::FinishLine*> lines = Engine::FindObjectsOfType<Quarro::FinishLine>();
        if (lines.empty()) return -1;
        const float finishX = lines.front()->TriggerPosition().x;
        return StepsUntil([&] { return player->Position().x >= finishX + 0.5f; }, limit);
    }
};

class SteeringAtFrameRate : public GameFeelTest, public ::testing::WithParamInterface<double> {};

// The joystick hands the player the finger's travel of each frame; the lateral step turns it into a
// distance. A centimetre of finger moves the runner about one lane (4.5 units), at every frame rate.
TEST_P(SteeringAtFrameRate, ACentimetreDragMovesTheRunnerOneLaneWhateverTheFrameRate) {
    Steps(5);
    const float travel = CentimetreDragTravel(GetParam());
    const float expected = -260.0f / 60.0f;  // the lateral speed at a 60 fps frame; right on screen is -z
    EXPECT_NEAR(travel, expected, std::abs(expected) * 0.05f) << GetParam() << " fps";
    EXPECT_NEAR(std::abs(travel), 4.5f, 0.5f) << "about one lane per centimetre";
}

INSTANTIATE_TEST_SUITE_P(PhoneFrameRates, SteeringAtFrameRate, ::testing::Values(20.0, 30.0, 60.0, 120.0),
                         [](const ::testing::TestParamInfo<double>& rate) {
                             return std::to_string(static_cast<int>(rate.param)) + "fps";
                         });

TEST_F(GameFeelTest, PastTheFinishTriggerADragNoLongerSteersTheRunner) {
    Touch(0);
    ASSERT_GT(FramesUntilFinishTrigger(), 0);
    const float z = player->Position().z;
    Drag({400.0f, 500.0f}, 300.0f, 0.3f, 60.0);
    Steps(60);
    EXPECT_NEAR(player->Position().z, z, 1e-3f) << "the finish, not the finger, has the runner now";
}

TEST_F(GameFeelTest, AKilledRunnerStopsWhereItDiedAndBurstsOnce) {
    Touch(0);
    Steps(2);
    // Past the items, empty-handed, straight at the first enemy.
    ASSERT_FALSE(level->Enemies().empty());
    const Quarro::Enemy* killer = level->Enemies().front().Get();
    player->GetTransform().SetPosition({killer->Position().x - 4.0f, player->Position().y, killer->Position().z});
    int deaths = 0;
    player->AddOnDeathListener([&deaths] { ++deaths; });
    ASSERT_GT(StepsUntil([&] { return deaths > 0; }, 120), 0);
    const Engine::Vector3 diedAt = player->Position();
    const auto* burst = player->GetTransform().Find("DeathEffect")->Owner().GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    int mostParticles = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Steps(1);
        mostParticles = std::max(mostParticles, burst->ParticleCount());
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_LE(mostParticles, burst->BurstCount()) << "one burst";
    EXPECT_LT(player->Position().x, killer->Position().x) << "it does not slide on through its killer";
    EXPECT_NEAR(player->Position().x, diedAt.x, 1e-4f);
    EXPECT_FALSE(player->IsMoving());
}

TEST_F(GameFeelTest, ADeathAfterTheWinLeavesTheWinScreenAndTheWonRecord) {
    const auto& screens = VantorTools::Menus::MenuManager::Instance()->menuList;
    Touch(0);
    for (int frame = 0; frame < 60 * 12 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(outcomes[0].Status(), Status::WON);
    player->Die();
    Steps(60);
    EXPECT_TRUE(screens.WinMenu()->IsShownOrAlmost());
    EXPECT_FALSE(screens.LoseMenu()->IsDisplayed()) << "an ended level changes no screen";
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(LastRecorded(), Status::WON);
}

}  // namespace
