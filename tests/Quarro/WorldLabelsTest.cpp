#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Quarro/CourseSleep.h"
#include "Quarro/Enemy.h"
#include "Quarro/FinishLine.h"
#include "Quarro/JumpZone.h"
#include "Quarro/Player.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Cameras/Camera.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "ShippedLevelFixture.h"
#include "ShippedSceneFixture.h"

namespace {

// Shipped level scenes as the game loads them, looked at through their own cameras.
class WorldLabelsTest : public Testing::ShippedSceneFixture {
public:
    // Every world-space canvas that draws reads left to right and upright from `camera`.
    static void ExpectReadable(const Engine::Camera& camera, const char* when) {
        const Engine::Transform& eye = camera.GetTransform();
        int checked = 0;
        for (const Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
            // A label faded out altogether switches its canvas off: it does not draw.
            if (canvas->GetRenderMode() != Engine::RenderMode::WorldSpace || !canvas->IsActiveAndEnabled()) continue;
            const Engine::Transform& label = canvas->GetTransform();
            EXPECT_GT(glm::dot(label.Right(), eye.Right()), 0.7f) << label.Owner().Name() << " reads mirrored " << when;
            EXPECT_GT(glm::dot(label.Up(), eye.Up()), 0.7f) << label.Owner().Name() << " upside down " << when;
            ++checked;
        }
        EXPECT_GT(checked, 3) << when;
    }
};

// The same level played in the game, with its main scene's cameras.
class WorldLabelsInGameTest : public Testing::ShippedLevelFixture {
protected:
    static void ExpectReadable(const Engine::Camera& camera, const char* when) {
        WorldLabelsTest::ExpectReadable(camera, when);
    }
};

// The runner's, the enemies' and the items' labels all turn to whichever camera draws: at the finish the
// camera looks back at the runner from ahead, and a label laid out for the run camera would read mirrored.
TEST_F(WorldLabelsInGameTest, LabelsReadTheRightWayFromTheRunCameraAndTheFinishCamera) {
    Touch(0);
    Steps(3);
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    ExpectReadable(*Engine::Camera::Main(), "from the run camera");

    const std::vector<Quarro::FinishLine*> lines = Engine::FindObjectsOfType<Quarro::FinishLine>();
    ASSERT_EQ(lines.size(), 1u);
    // Close to the line, with the enemies placed just before it so that they are in view.
    const float finishX = lines.front()->TriggerPosition().x;
    player->GetTransform().SetPosition({finishX - 3.0f, player->Position().y, 0.0f});
    ASSERT_GT(StepsUntil([&] { return player->Position().x > finishX + 1.0f; }, 120), 0);
    for (Enemy* enemy : Engine::FindObjectsOfType<Enemy>()) {
        enemy->GetTransform().SetPosition({finishX - 2.0f, enemy->Position().y, 4.5f});
        Quarro::CourseSleep::Join(enemy->Owner());
    }
    Steps(120);
    const Engine::Camera* finish = Engine::Camera::Main();
    ASSERT_NE(finish, nullptr);
    ASSERT_LT(finish->GetTransform().Forward().x, 0.0f) << "the finish camera looks back down the course";
    ExpectReadable(*finish, "from the finish camera");
}

// Two boxes that overlap with a face in the same plane, facing the same way, flicker where they overlap.
TEST_F(WorldLabelsTest, TheFinishArchesShareNoFaceBetweenTheirParts) {
    for (const char* name : {"FinishLine", "WallsLine", "BossLine"}) {
        SCOPED_TRACE(name);
        const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab(name);
        ASSERT_NE(prefab, nullptr);
        Engine::SceneObject* line = Engine::Instantiate(*prefab);
        struct Box {
            std::string name;
            Engine::Vector3 min, max;
        };
        std::vector<Box> boxes;
        for (const Engine::MeshRenderer* mesh : line->GetComponentsInChildren<Engine::MeshRenderer>()) {
            if (mesh->Mesh() != Engine::PrimitiveType::Box || std::abs(mesh->GetTransform().Rotation().w) < 0.9999f)
                continue;
            Box box{mesh->Owner().Name(), {}, {}};
            mesh->GetWorldBounds(box.min, box.max);
            boxes.push_back(box);
        }
        ASSERT_GT(boxes.size(), 2u);
        constexpr float eps = 1e-3f;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                for (int axis = 0; axis < 3; ++axis) {
                    // Overlap with area across the other two axes.
                    bool overlaps = true;
                    for (int other = 0; other < 3; ++other) {
                        if (other == axis) continue;
                        overlaps = overlaps &&
                                   std::min(a.max[other], b.max[other]) - std::max(a.min[other], b.min[other]) > eps;
                    }
                    if (!overlaps) continue;
                    EXPECT_FALSE(std::abs(a.max[axis] - b.max[axis]) < eps || std::abs(a.min[axis] - b.min[axis]) < eps)
                        << a.name << " and " << b.name << " share a face across axis " << axis;
                }
            }
        }
    }
}

// Through a hop the root is at the landing point at once while the model arcs there: the badge goes
// with the model.
TEST_F(WorldLabelsTest, TheRunnersBadgeFollowsItsModelThroughAHop) {
    // The fourth level opens with a ramp in the middle lane, where the runner starts.
    Quarro::Player* player = Load("Level_4");
    ASSERT_NE(player, nullptr);
    const Quarro::JumpZone* ramp = nullptr;
    for (const Quarro::JumpZone* zone : Engine::FindObjectsOfType<Quarro::JumpZone>()) {
        const Engine::Vector3 p = zone->GetTransform().Position();
        if (std::abs(p.z - player->Position().z) < 0.5f && (!ramp || p.x < ramp->GetTransform().Position().x))
            ramp = zone;
    }
    ASSERT_NE(ramp, nullptr);
    const Engine::Vector3 at = ramp->GetTransform().Position();
    player->GetTransform().SetPosition({at.x - 2.0f, player->Position().y, at.z});
    player->SetIsMoving(true);
    ASSERT_GT(StepsUntil([&] { return player->IsJumping(); }, 60), 0);
    Steps(2);  // the root has landed, the model has only set off
    Engine::SceneObject* badge = nullptr;
    for (const Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
        if (canvas->Owner().Name() == "LevelLabel" && !canvas->Owner().GetComponentInParent<Enemy>()) {
            badge = &canvas->Owner();
        }
    }
    ASSERT_NE(badge, nullptr);
    const Engine::Transform* model = player->Visual();
    EXPECT_GT(player->Position().x - model->Position().x, 1.0f) << "the model is still on its way";
    EXPECT_NEAR(badge->GetTransform().Position().x, model->Position().x, 0.3f) << "the badge stays over the model";
    EXPECT_GT(badge->GetTransform().Position().y, model->Position().y + 0.5f) << "above it";
}

// The first-play hints (over an enemy, over an item) hold their text, whatever the level writes in them.
TEST_F(WorldLabelsTest, HintBubblesHoldTheirWholeText) {
    for (const char* scene : {"Level_1", "Level_2", "Level_3", "Level_4", "Level_5"}) {
        SCOPED_TRACE(scene);
        ASSERT_NE(Load(scene), nullptr);
        std::vector<Engine::SceneObject*> bubbles;
        for (const Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
            if (Engine::Transform* hint = const_cast<Engine::Transform&>(canvas->GetTransform()).Find("Ftue")) {
                hint->Owner().SetActive(true);
                bubbles.push_back(&hint->Owner());
            }
        }
        ASSERT_FALSE(bubbles.empty());
        Steps(2);
        for (Engine::SceneObject* bubble : bubbles) {
            // Laid out as it will be once it comes near enough to show (far ones are switched off).
            runtime->Service<Engine::CanvasService>().RebuildLayout(*bubble->GetTransform().Parent());
            Engine::Label* text = bubble->GetComponentInChildren<Engine::Label>();
            ASSERT_NE(text, nullptr);
            const Engine::Rect box = Engine::RectTransform::Of(&bubble->GetTransform())->GetRect();
            const Engine::Rect inner = Engine::RectTransform::Of(&text->GetTransform())->GetRect();
            EXPECT_LE(text->PreferredHeight(), inner.height + 0.5f)
                << "\"" << text->Text() << "\" spills out of its bubble";
            EXPECT_LE(inner.height, box.height + 0.5f) << text->Text();
            EXPECT_LE(inner.width, box.width + 0.5f) << text->Text();
        }
    }
}

// Where a world rectangle appears through `camera`, in pixels: x0, y0, x1, y1.
std::array<float, 4> OnScreen(const Engine::Camera& camera, const Engine::RectTransform& rect) {
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Engine::Vector3& corner : rect.GetWorldCorners()) {
        const Engine::Vector3 p = camera.WorldToScreenPoint(corner);
        box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x), std::max(box[3], p.y)};
    }
    return box;
}

// A runner heading for an enemy in its lane: whenever their badges would cover each other on the screen,
// the enemy's has faded out (the runner's own stays, it is the one the player follows).
TEST_F(WorldLabelsInGameTest, TheRunnersAndAnEnemysBadgesNeverCoverEachOther) {
    // The first level's left lane: a weapon and a helmet, then an enemy the runner so armed beats.
    constexpr float leftLane = 4.5f;
    Enemy* enemy = nullptr;
    for (Enemy* candidate : Engine::FindObjectsOfType<Enemy>()) {
        const Engine::Vector3 p = candidate->Position();
        if (std::abs(p.z - leftLane) < 0.5f && (!enemy || p.x < enemy->Position().x)) enemy = candidate;
    }
    ASSERT_NE(enemy, nullptr);
    player->GetTransform().SetPosition({player->Position().x, player->Position().y, leftLane});
    const Engine::Transform* runnerBadge = nullptr;
    const Engine::Canvas* enemyBadge = nullptr;
    for (const Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
        if (canvas->Owner().Name() != "LevelLabel") continue;
        if (canvas->Owner().GetComponentInParent<Enemy>() == enemy) enemyBadge = canvas;
        else if (!canvas->Owner().GetComponentInParent<Enemy>()) runnerBadge = &canvas->GetTransform();
    }
    ASSERT_TRUE(runnerBadge && enemyBadge);
    const auto* group = enemyBadge->Owner().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Touch(0);
    int covered = 0, frames = 0;
    for (; frames < 60 * 6 && enemy->IsAlive() && player->Position().x < enemy->Position().x; ++frames) {
        Steps(1);
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const auto a = OnScreen(*camera, *Engine::RectTransform::Of(runnerBadge));
        const auto b = OnScreen(*camera, enemyBadge->GetRectTransform());
        const bool overlap = a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
        const float alpha = enemyBadge->IsActiveAndEnabled() ? group->Alpha() : 0.0f;
        if (overlap && alpha > 0.05f) {
            ++covered;
            if (covered == 1) {
                ADD_FAILURE() << "at " << enemy->Position().x - player->Position().x
                              << " ahead the badges cover each other, the enemy's at alpha " << alpha;
            }
        }
    }
    EXPECT_GT(frames, 60) << "the runner came from afar";
    EXPECT_FALSE(enemy->IsAlive()) << "the runner met the enemy and beat it";
    EXPECT_EQ(covered, 0);
}

}  // namespace
