#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Quarro/Level.h"
#include "Quarro/Player.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "ShippedSceneFixture.h"

namespace {

using Status = Quarro::StandardSaveData::ERunStatus;

// A lane of the course from some distance on: the player steers there and stays until the next one.
struct Leg {
    float fromX;
    float z;
};
constexpr float L = 4.5f;
constexpr float C = 0.0f;
constexpr float R = -4.5f;

struct RunResult {
    bool finished = false;
    Status status = Status::UNPLAYED;
    int damages = 0;
};

// A shipped level scene played on its own (as a level opened alone initialises itself), the runner steered
// along a line of lanes at the pace a thumb moves it.
class LevelPlayTest : public Testing::ShippedSceneFixture {
protected:
    RunResult Play(const char* scene, const std::vector<Leg>& legs) {
        // A fresh runtime for each run, as a level loads into a game that has nothing of the previous one.
        m_outcomes.clear();
        RunResult result;
        Quarro::Player* player = Load(scene);
        if (!player) {
            ADD_FAILURE() << scene << " has no player";
            return result;
        }
        // The loaded level's runtime starts with an empty event bus.
        VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>()->AddListener(
            [this](Quarro::Level::OnFinishArgs args) { m_outcomes.push_back(args); });
        const Engine::Ref<Quarro::Player> alive(player);
        player->AddOnDamageListener([&result] { ++result.damages; });
        player->SetIsMoving(true);
        constexpr float lateralSpeed = 7.0f;  // units per second
        for (int frame = 0; frame < 60 * 45 && m_outcomes.empty(); ++frame) {
            if (alive && player->IsMoving()) {
                Engine::Vector3 at = player->Position();
                float target = legs.front().z;
                for (const Leg& leg : legs) {
                    if (at.x >= leg.fromX) target = leg.z;
                }
                const float step = lateralSpeed / 60.0f;
                at.z += std::clamp(target - at.z, -step, step);
                player->GetTransform().SetPosition(at);
            }
            Steps(1);
        }
        if (!m_outcomes.empty()) {
            result.finished = true;
            result.status = m_outcomes.front().Status();
        }
        return result;
    }

private:
    std::vector<Quarro::Level::OnFinishArgs> m_outcomes;
};

// The first levels as a player meets them: a runner who never steers walks into a stronger enemy with nothing
// on in the first two, and gets through the third only by its spikes' hits; a runner who picks its lanes (gear
// first, round the stronger enemies, off the spikes) wins, and the right lane of the first level costs a hit.
TEST_F(LevelPlayTest, CarefulLinesWinEveryLevelAndACarelessRunLosesTheLaterOnes) {
    struct Case {
        const char* scene;
        std::vector<Leg> legs;
        Status status;
        int minDamages;
    };
    const Case cases[] = {
        {"Level_1", {{0, C}}, Status::LOST, 0},
        {"Level_1", {{0, L}}, Status::WON, 0},
        {"Level_1", {{0, R}}, Status::WON, 1},
        {"Level_2", {{0, C}}, Status::LOST, 0},
        {"Level_2", {{0, L}}, Status::WON, 0},
        {"Level_3", {{0, C}}, Status::WON, 1},
        {"Level_3",
         {{0, C}, {16, L}, {42, C}, {54, R}, {64, L}, {90, R}, {106, L}, {120, R}, {148, C}, {162, L}},
         Status::WON,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.legs.size()) + " legs");
        const RunResult result = Play(c.scene, c.legs);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.status, c.status);
        EXPECT_GE(result.damages, c.minDamages);
    }
}

}  // namespace
