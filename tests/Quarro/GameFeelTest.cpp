#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Menus/FinishMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/Enemy.h"
#include "Quarro/FinishLine.h"
#include "Quarro/Player.h"
#include "Quarro/PlayerModelController.h"
#include "ShippedLevelFixture.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"
#include "engine/Cameras/Camera.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Input/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"

namespace {

using Testing::Status;

// A rectangle on the screen, in pixels.
struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& out, const ScreenBox& box) {
    return out << "(" << box.x0 << ", " << box.y0 << ")-(" << box.x1 << ", " << box.y1 << ")";
}

// Where the meshes below `root` appear through `camera`.
ScreenBox OnScreen(const Engine::Camera& camera, const Engine::Transform& root) {
    ScreenBox box;
    for (const Engine::MeshRenderer* mesh : root.Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
        Engine::Vector3 min, max;
        mesh->GetWorldBounds(min, max);
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vector3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                    (corner & 4) ? max.z : min.z);
            const Engine::Vector3 s = camera.WorldToScreenPoint(p);
            box.Add(s.x, s.y);
        }
    }
    return box;
}

// Where a rectangle of a canvas appears: world corners through `camera` for a world canvas, pixels for the
// screen's own.
ScreenBox OnScreen(const Engine::RectTransform& rect, const Engine::Camera* camera = nullptr) {
    ScreenBox box;
    for (const Engine::Vector3& corner : rect.GetWorldCorners()) {
        const Engine::Vector3 s = camera ? camera->WorldToScreenPoint(corner) : corner;
        box.Add(s.x, s.y);
    }
    return box;
}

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
    // The course cleared and the runner started a few steps before the finish line, in the middle lane.
    // Returns the frames it took to pass the line's trigger, or -1.
    int FramesUntilFinishTrigger() {
        const std::vector<Quarro::FinishLine*> lines = Engine::FindObjectsOfType<Quarro::FinishLine>();
        if (lines.empty()) return -1;
        ClearCourse();
        Touch(0);
        const float finishX = lines.front()->TriggerPosition().x;
        player->GetTransform().SetPosition({finishX - 8.0f, player->Position().y, 0.0f});
        return StepsUntil([&] { return player->Position().x >= finishX + 0.5f; }, 120);
    }
    // Plays the level to its finish and returns once the level has reported its end.
    void Win() {
        ASSERT_GT(FramesUntilFinishTrigger(), 0);
        ASSERT_GT(StepsUntil([&] { return !outcomes.empty(); }, 120), 0);
        ASSERT_EQ(outcomes.size(), 1u);
        ASSERT_EQ(outcomes[0].Status(), Status::WON);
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
    const Enemy* killer = level->Enemies().front().Get();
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

// The dead runner stays where it fell, in front of its killer, and the lose screen keeps its button clear
// of both, so that the player sees what beat it.
TEST_F(GameFeelTest, TheLoseScreensButtonLeavesTheDeadRunnerAndItsKillerInView) {
    const auto& screens = VantorTools::Menus::MenuManager::Instance()->menuList;
    Touch(0);
    Steps(2);
    const Enemy* killer = level->Enemies().front().Get();
    player->GetTransform().SetPosition({killer->Position().x - 4.0f, player->Position().y, killer->Position().z});
    ASSERT_GT(StepsUntil([&] { return !outcomes.empty(); }, 120), 0);
    // The runner's root goes after its death delay; its model, which follows the root from outside, stays.
    const Engine::Ref<Quarro::PlayerModelController> visual(player->ModelController());
    Steps(150);  // the camera has settled
    ASSERT_TRUE(visual);
    ASSERT_TRUE(screens.LoseMenu()->IsShownOrAlmost());
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const ScreenBox button =
        OnScreen(static_cast<const Engine::RectTransform&>(screens.LoseMenu()->RestartButton()->GetTransform()));
    const ScreenBox runner = OnScreen(*camera, visual->GetTransform());
    const ScreenBox enemy = OnScreen(*camera, killer->GetTransform());
    EXPECT_FALSE(button.Overlaps(runner)) << "button " << button << ", runner " << runner;
    EXPECT_FALSE(button.Overlaps(enemy)) << "button " << button << ", killer " << enemy;
}

// The finish at each size the runner grows to: 0, the most the shipped courses give (15), the top of its
// growth (30).
class FinishFraming : public GameFeelTest, public ::testing::WithParamInterface<int> {};

// From the finish trigger on, through the swing from the run camera to the finish camera, the whole runner
// stays on the screen; once the camera has settled the finish's banner and line are in view as well, and
// the runner and its badge are clear of the win screen's ribbon and button.
TEST_P(FinishFraming, TheWholeRunnerAndTheFinishStayInViewAndClearOfTheWinScreen) {
    const auto& screens = VantorTools::Menus::MenuManager::Instance()->menuList;
    player->UpdateLvl(GetParam(), false);
    ASSERT_GT(FramesUntilFinishTrigger(), 0);
    const ScreenBox screen{0.0f, 0.0f, static_cast<float>(Engine::Screen::Width()),
                           static_cast<float>(Engine::Screen::Height())};
    const auto inside = [&screen](const ScreenBox& box) {
        return box.x0 >= screen.x0 && box.y0 >= screen.y0 && box.x1 <= screen.x1 && box.y1 <= screen.y1;
    };
    for (int frame = 0; frame < 150; ++frame) {
        Steps(1);
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const ScreenBox runner = OnScreen(*camera, *player->Visual());
        ASSERT_TRUE(inside(runner)) << "frame " << frame << " after the trigger: runner " << runner;
    }
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(outcomes[0].Status(), Status::WON);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Quarro::FinishLine* line = Engine::FindObjectsOfType<Quarro::FinishLine>().front();
    for (const char* part : {"Banner", "Band"}) {
        const Engine::Transform* piece = line->GetTransform().Find(part);
        ASSERT_NE(piece, nullptr);
        const Engine::Vector3 at = camera->WorldToScreenPoint(piece->Position());
        ScreenBox point;
        point.Add(at.x, at.y);
        EXPECT_TRUE(at.z > 0.0f && inside(point)) << "the finish's " << part << " at " << point;
    }
    ASSERT_TRUE(screens.WinMenu()->IsShownOrAlmost());
    Engine::Transform& win = screens.WinMenu()->GetTransform();
    const Engine::Transform* ribbon = win.Find("Body/SafeArea/Ribbon");
    ASSERT_NE(ribbon, nullptr);
    const ScreenBox title = OnScreen(static_cast<const Engine::RectTransform&>(*ribbon));
    const ScreenBox button =
        OnScreen(static_cast<const Engine::RectTransform&>(screens.WinMenu()->NextButton()->GetTransform()));
    const ScreenBox runner = OnScreen(*camera, *player->Visual());
    const Engine::Transform* badge = player->Visual()->Find("LevelLabel");
    ASSERT_NE(badge, nullptr);
    const ScreenBox label = OnScreen(static_cast<const Engine::RectTransform&>(*badge), camera);
    for (const auto& [what, box] : {std::pair{"runner", runner}, std::pair{"badge", label}}) {
        EXPECT_FALSE(title.Overlaps(box)) << "ribbon " << title << ", " << what << " " << box;
        EXPECT_FALSE(button.Overlaps(box)) << "button " << button << ", " << what << " " << box;
    }
}

INSTANTIATE_TEST_SUITE_P(RunnerSizes, FinishFraming, ::testing::Values(0, 7, 15, 30),
                         [](const ::testing::TestParamInfo<int>& lvl) { return "Level" + std::to_string(lvl.param); });

TEST_F(GameFeelTest, ADeathAfterTheWinLeavesTheWinScreenAndTheWonRecord) {
    const auto& screens = VantorTools::Menus::MenuManager::Instance()->menuList;
    Win();
    Steps(30);
    ASSERT_TRUE(screens.WinMenu()->IsShownOrAlmost());
    player->Die();
    Steps(60);
    EXPECT_TRUE(screens.WinMenu()->IsShownOrAlmost());
    EXPECT_FALSE(screens.LoseMenu()->IsDisplayed()) << "an ended level changes no screen";
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(LastRecorded(), Status::WON);
}

// A beaten enemy topples away from the runner and sinks out of sight; no corpse stands on the course.
TEST_F(GameFeelTest, ABeatenEnemyFallsAndFadesAway) {
    Enemy* enemy = level->Enemies().front().Get();
    Engine::Transform* model = enemy->GetTransform().Find("Model");
    ASSERT_NE(model, nullptr);
    enemy->Die();
    Steps(30);  // half a second: down
    EXPECT_GT(model->Up().x, 0.7f) << "lying backwards, away from the runner coming along +x";
    Steps(60);
    EXPECT_FALSE(model->Owner().ActiveInHierarchy()) << "gone once it has sunk";
    EXPECT_TRUE(enemy->Owner().ActiveSelf()) << "the enemy itself stays, as beaten enemies do";
}

// A hit runner is thrown back a little and flashes while it cannot be hurt again.
TEST_F(GameFeelTest, AHitRunnerIsKnockedBackAndFlashes) {
    Touch(0);
    Steps(10);
    player->UpdateLvl(2, false);
    Quarro::PlayerModelController* visual = player->ModelController();
    ASSERT_NE(visual, nullptr);
    const auto* body = player->Visual()->Owner().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const Engine::Color own = body->GetColor();
    const float before = player->Position().x;
    player->Damage(player->Position(), "Spikes", player->Position());
    EXPECT_LT(player->Position().x, before - 0.5f) << "knocked back down the course";
    bool white = false;
    for (int frame = 0; frame < 30; ++frame) {
        Steps(1);
        white = white || body->GetColor() == Engine::Color(1.0f, 1.0f, 1.0f, own.a);
    }
    EXPECT_TRUE(white) << "it flashes";
    Steps(static_cast<int>(Quarro::Player::DamageGracePeriod * 60.0f));
    EXPECT_EQ(body->GetColor(), own) << "and is itself again after the grace period";
}

// What the runner wears shows on its model.
TEST_F(GameFeelTest, TheGearTheRunnerWearsShowsOnItsModel) {
    Engine::Transform* model = player->Visual();
    ASSERT_NE(model, nullptr);
    Engine::Transform* weapon = model->Find("Gear_Weapon");
    ASSERT_NE(weapon, nullptr) << "the model has a weapon to show";
    EXPECT_FALSE(weapon->Owner().ActiveSelf()) << "nothing worn yet";
    Touch(0);
    // The first level's first piece of gear is a weapon in the left lane: a centimetre to the left.
    Drag({400.0f, 500.0f}, -VantorTools::VirtualJoysticks::VirtualJoystick::PxPerCm(), 0.4f, 60.0);
    ASSERT_GT(StepsUntil([&] { return player->Lvl() > 0; }, 240), 0);
    EXPECT_TRUE(weapon->Owner().ActiveSelf());
    EXPECT_FALSE(model->Find("Gear_Helmet")->Owner().ActiveSelf());
}

// A won level bursts into confetti.
TEST_F(GameFeelTest, AWinPlaysAConfettiBurst) {
    Win();
    Steps(5);
    int particles = 0;
    for (const Engine::ParticleSystem* system : Engine::FindObjectsOfType<Engine::ParticleSystem>()) {
        if (system->Owner().Name().starts_with("Confetti")) particles += system->ParticleCount();
    }
    EXPECT_GT(particles, 50);
}

// The end and finish screens pop in from a smaller size: their dimmed backdrop covers the whole screen and
// their ribbons span its width all the while, so no hard-edged rectangle grows over the scene.
TEST_F(GameFeelTest, PopInScreensShowNoEdgeWhileTheyGrow) {
    const auto& screens = VantorTools::Menus::MenuManager::Instance()->menuList;
    struct Case {
        VantorTools::Menus::Menu* menu;
        const char* part;
        bool wholeScreen;
    };
    const Case cases[] = {{screens.WinMenu(), "Body/Backdrop", true},
                          {screens.WinMenu(), "Body/SafeArea/Ribbon", false},
                          {screens.LoseMenu(), "Body/SafeArea/Ribbon", false},
                          {screens.FinishMenu(), "Body/SafeArea/TapRibbon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        c.menu->Show({}, false, nullptr, true);
        const Engine::Transform* part = c.menu->GetTransform().Find(c.part);
        ASSERT_NE(part, nullptr);
        for (int frame = 0; frame < 20; ++frame) {
            Steps(1);
            const ScreenBox box = OnScreen(static_cast<const Engine::RectTransform&>(*part));
            EXPECT_TRUE(box.x0 <= 0.0f && box.x1 >= 1080.0f) << "frame " << frame << ": " << box;
            if (c.wholeScreen) {
                EXPECT_TRUE(box.y0 <= 0.0f && box.y1 >= 1920.0f) << "frame " << frame << ": " << box;
            }
        }
        c.menu->HideImmediately({});
    }
}

}  // namespace
