/*
 * Exercises the code that ends a level, from the moment a runner enters the finish trigger to the
 * reported win. The first fixture builds a runner, camera and lines by hand, so that layer checks,
 * the boss's level label, tap counting and set-up errors can be tried one at a time. The second
 * loads whole level scenes from disk and follows the same path through camera, menu, blocks or
 * boss to the outcome on the event bus. In both, tests move the runner by setting its position and
 * then step frames, because contacts, walks and animations advance only as the runtime steps.
 * Objects are wired inside a batch, so that their references are in place when it closes and they
 * initialise.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Menus/FinishMenu.h"
#include "Quarro/BossLine.h"
#include "Quarro/FinishLine.h"
#include "Quarro/Inventory.h"
#include "Quarro/Level.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "Quarro/PlayerModelController.h"
#include "Quarro/TriggerEvent.h"
#include "Quarro/VibrationManager.h"
#include "Quarro/WallsLine.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Quaternion.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/Haptics.h"
#include "engine/Services/PreferenceStore.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "RunnerBody.h"
#include "support/RuntimeFixture.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

namespace {

using Engine::AnimatorParameterType;
using Engine::HapticPreset;

// SetUp gives these numbers their names, and the builders below put objects on them by number. The
// enemy layer serves the intruder that the line must refuse.
constexpr int PlayerLayer = 8;
constexpr int FinishLayer = 9;
constexpr int EnemyLayer = 10;

// A player (body and capsule on the player layer, a model with its animator, the main inventory) standing at
// the origin, a finish camera, the haptics switch, and finish lines built as their prefabs are: a trigger
// box with the line on the same object.
class FinishLinesTest : public Testing::RuntimeFixture {
protected:
    // Layer names and the preference store are set before the batch closes, so they are in place
    // when the components initialise. The two steps at the end let the new objects run before a
    // test adds a line.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::Layers::SetName(PlayerLayer, "Player");
        Engine::Layers::SetName(FinishLayer, "Finish");
        Engine::Layers::SetName(EnemyLayer, "Enemy");
        Engine::PreferenceStore::SetCurrent(&store);
        runtime->BeginBatch();
        Engine::SceneObject::Create("Vibration").AddComponent<Quarro::VibrationManager>();
        player = &MakeRunner("Player", PlayerLayer);
        camera = &Engine::SceneObject::Create("CameraFinish").AddComponent<Engine::VirtualCamera>();
        runtime->EndBatch();
        Steps(2);
    }
    // The base fixture is torn down before the controllers are freed, because the animators were
    // given raw pointers to them.
    void TearDown() override {
        RuntimeFixture::TearDown();
        controllers.clear();
    }

    // Writes a field by its name through the type registry, so tests can fill fields as loaded
    // data would. A wrong name or value fails the test with the registry's message, but the
    // assertion returns from this helper alone and the caller runs on.
    static void Set(Engine::Object& object, const char* field, const Engine::Json& value) {
        std::string error;
        ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(object, field, value, &error)) << error;
    }
    // A link to another object goes through the same path as a plain value, wrapped as a live
    // reference first.
    static void SetRef(Engine::Object& object, const char* field, Engine::Object& target) {
        Set(object, field, Engine::LiveReference(target));
    }

    // An animator whose controller knows the bools (and triggers) named.
    Engine::Animator& MakeAnimator(Engine::SceneObject& object, const std::vector<std::string>& bools,
                                   const std::vector<std::string>& triggers = {}) {
        // The controller lives on the heap, so the raw pointer handed to the animator stays good
        // when the unique_ptr moves into the vector and when that vector grows.
        auto controller = std::make_unique<Engine::AnimatorController>();
        for (const std::string& name : bools) controller->parameters.push_back({name, AnimatorParameterType::Bool});
        for (const std::string& name : triggers) {
            controller->parameters.push_back({name, AnimatorParameterType::Trigger});
        }
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(controller.get());
        // The fixture keeps ownership until TearDown. Without this the controller would be freed
        // on return, while the animator still pointed at it.
        controllers.push_back(std::move(controller));
        return animator;
    }

    // Builds the root with runner and inventory, then a child with the model controller and its
    // animator. Call it inside a batch, as the callers do, since the inventory and visual
    // references are set only after the runner component has been added.
    Quarro::Player& MakeRunner(const std::string& name, int layer) {
        Engine::SceneObject& root = Testing::MakeRunnerBody(name, layer);
        auto& runner = root.AddComponent<Quarro::Player>();
        auto& inventory = root.AddComponent<Quarro::Inventory>();
        // The first argument is true for the player's layer alone, so an intruder's inventory is
        // not set up as the main one that Inventory::Main() gives.
        inventory.Configure(layer == PlayerLayer, false);
        SetRef(runner, "m_inventory", inventory);
        Engine::SceneObject& visual = Engine::SceneObject::Create("Visual", &root.GetTransform());
        auto& model = visual.AddComponent<Quarro::PlayerModelController>();
        model.SetAnimator(&MakeAnimator(visual, {"Finish", "Kill"}, {"FinishTrigger"}));
        Engine::SceneObject::Create("Model", &visual.GetTransform());
        SetRef(runner, "m_visual", model);
        return runner;
    }

    // Works for any line type that has the two fields set here and the two listener methods. The
    // line is wired inside the batch and the listeners are added after it, so the counters see
    // only what happens once the line is ready.
    template <typename Line>
    Line& MakeLine(float x) {
        runtime->BeginBatch();
        Engine::SceneObject& object = Engine::SceneObject::Create("Finish");
        object.SetLayer(FinishLayer);
        object.GetTransform().SetPosition({x, 0.5f, 0.0f});
        // Ten units deep in z, so the box reaches 5 to each side of the course's middle: an
        // intruder at z = 2 stands in it just as the player at z = 0 does.
        object.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 4.0f, 10.0f});
        auto& trigger = object.AddComponent<Quarro::TriggerEvent>();
        Line& line = object.AddComponent<Line>();
        SetRef(line, "m_trigger", trigger);
        SetRef(line, "m_finishCam", *camera);
        // DressBoss takes a BossLine, so the call has to be discarded at compile time for other
        // line types; a plain if would not compile for them.
        if constexpr (std::is_same_v<Line, Quarro::BossLine>) DressBoss(line, x);
        runtime->EndBatch();
        // The counters belong to the fixture, not to the line, so they add up over the lines that
        // one test makes.
        line.AddOnTriggerListener([this] { ++triggered; });
        line.AddOnFinishListener([this] { ++finished; });
        return line;
    }

    // The end position ahead of the line, turned; the set piece, the boss, and its label under a display.
    void DressBoss(Quarro::BossLine& line, float x) {
        // For a line at x = 10 the walk ends at x = 16, z = 1, turned 30 degrees about y. Each of
        // these differs from the player's starting pose, so a test can tell that position and
        // rotation were both applied.
        Engine::SceneObject& end = Engine::SceneObject::Create("BossEnd");
        end.GetTransform().SetPosition({x + 6.0f, 0.5f, 1.0f});
        end.GetTransform().SetRotation(Engine::Quaternions::Euler({0.0f, 30.0f, 0.0f}));
        SetRef(line, "m_endMovePosition", end.GetTransform());
        // The set piece knows both bools because it reacts to the end of the walk and to the win;
        // the boss below knows only the one for the win.
        SetRef(line, "m_finishAnimator", MakeAnimator(Engine::SceneObject::Create("SetPiece"), {"Finish", "Kill"}));
        SetRef(line, "m_bossAnimator", MakeAnimator(Engine::SceneObject::Create("Boss"), {"Kill"}));
        Engine::SceneObject& display = Engine::SceneObject::Create("BossLvl");
        display.UseTransform<Engine::RectTransform>();
        Engine::SceneObject& text = Engine::SceneObject::Create("Text", &display.GetTransform());
        text.UseTransform<Engine::RectTransform>();
        auto& label = text.AddComponent<Engine::Label>();
        // The authored text is the format for the level: the line keeps it as LvlTextFormat() and
        // fills in {0}, so a player level of 12 shows as "LVL 11". It must be set before the batch
        // closes.
        label.SetText("LVL {0}");
        SetRef(line, "m_lvlText", label);
        SetRef(line, "m_BossLvlDisplay", display);
        bossDisplay = &display;
        bossLabel = &label;
        setPiece = &line.Owner();
    }

    // The menu manager with the finish screen (no transitions: it shows and hides at once).
    Menus::FinishMenu& MakeFinishScreen() {
        // The screen is entered in the manager's list before the batch closes, so the manager
        // already has it when it initialises. Make it before the player crosses the line, which is
        // when the screen is shown.
        runtime->BeginBatch();
        Engine::SceneObject& root = Engine::SceneObject::Create("Menus");
        root.UseTransform<Engine::RectTransform>();
        Engine::SceneObject& object = Engine::SceneObject::Create("FinishMenu", &root.GetTransform());
        object.UseTransform<Engine::RectTransform>();
        auto& screen = object.AddComponent<Menus::FinishMenu>();
        root.AddComponent<VantorTools::Menus::MenuManager>().menuList.finishMenu = &screen;
        runtime->EndBatch();
        return screen;
    }

    // A jump, not a run: nothing between the old and the new position is touched, and a crossing
    // is noticed only if the target lies inside the trigger.
    void MovePlayerTo(const Engine::Vector3& position) {
        player->GetTransform().SetPosition(position);
        Steps(3);  // at least one fixed step, where trigger contacts are found
    }
    // Counts every play so far, not those since the last call, so later checks in a test compare
    // against running totals.
    static int Played(HapticPreset preset) {
        int count = 0;
        for (const Engine::HapticPlay& play : Engine::Haptics::Played()) count += play.preset == preset ? 1 : 0;
        return count;
    }
    // A null animator reads as false. An EXPECT_FALSE on a mistyped object name would therefore
    // pass, and it is the later EXPECT_TRUE on the same name that shows the object was found.
    static bool Bool(const Engine::Animator* animator, const char* name) { return animator && animator->GetBool(name); }
    // Searches root objects of the active scene only, which is why the set piece and the boss are
    // created without a parent. The first object of that name decides, and the result is null if
    // it has no animator or no object matches.
    Engine::Animator* Anim(const char* object) const {
        for (Engine::SceneObject* found : runtime->RootObjects(runtime->ActiveScene())) {
            if (found->Name() == object) return found->GetComponent<Engine::Animator>();
        }
        return nullptr;
    }
    Engine::Animator* ModelAnimator() const { return player->ModelController()->ModelAnimator(); }

    Testing::TempFolder folder;
    // Declared after the folder because its path is taken from it; members are initialised in the
    // order of declaration.
    Engine::PreferenceStore store{folder.Path() / "prefs.json"};
    std::vector<std::unique_ptr<Engine::AnimatorController>> controllers;
    // The scene objects behind these pointers belong to the runtime; the fixture only looks at
    // them.
    Quarro::Player* player = nullptr;
    Engine::VirtualCamera* camera = nullptr;
    Engine::SceneObject* bossDisplay = nullptr;
    Engine::Label* bossLabel = nullptr;
    Engine::SceneObject* setPiece = nullptr;
    int triggered = 0;
    int finished = 0;
};

// The intruder is tried twice, first by standing in the trigger and then by a direct call, so the
// refusal is shown to lie in the line itself and not just in which contacts physics reports.
TEST_F(FinishLinesTest, OnlyThePlayersLayerCrossesTheLine) {
    Quarro::FinishLine& line = MakeLine<Quarro::FinishLine>(10.0f);
    runtime->BeginBatch();
    Quarro::Player& intruder = MakeRunner("Intruder", EnemyLayer);
    runtime->EndBatch();
    intruder.GetTransform().SetPosition({10.0f, 0.5f, 2.0f});
    Steps(3);
    // Even handed over directly, a collider of another layer is refused.
    line.OnPlayerTrigger(*intruder.Owner().GetComponent<Engine::CapsuleCollider>());
    EXPECT_EQ(line.Player(), nullptr);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(camera->Follow(), nullptr);

    MovePlayerTo({10.0f, 0.5f, 0.0f});
    EXPECT_EQ(line.Player(), player);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(camera->Follow(), player->Visual()) << "the finish camera follows the model, not the root";
    EXPECT_EQ(camera->LookAt(), player->Visual());
}

TEST_F(FinishLinesTest, AWallsLineEndsWithThePlayersFinalAnimation) {
    Quarro::WallsLine& line = MakeLine<Quarro::WallsLine>(10.0f);
    MovePlayerTo({10.0f, 0.5f, 0.0f});
    ASSERT_EQ(triggered, 1);
    // Crossing starts the finish but does not complete it; the end waits for the call below.
    EXPECT_EQ(finished, 0);
    line.PlayEndAnimation();  // what the line's animator event calls
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Played(HapticPreset::MediumImpact), 1);
    EXPECT_TRUE(Bool(ModelAnimator(), "Kill"));
}

TEST_F(FinishLinesTest, TheBossShowsOneLevelBelowThePlayerAndNeverLessThanZero) {
    struct Case {
        int playerLvl;
        const char* shown;
    };
    // The displayed level is the player's minus one with a floor at zero: 12 gives 11, 1 gives 0,
    // and 0 stays 0 instead of becoming -1.
    for (const Case& c : {Case{12, "LVL 11"}, Case{1, "LVL 0"}, Case{0, "LVL 0"}}) {
        SCOPED_TRACE(c.playerLvl);
        Quarro::BossLine& line = MakeLine<Quarro::BossLine>(10.0f);
        EXPECT_FALSE(bossDisplay->ActiveSelf()) << "hidden until the finish";
        EXPECT_EQ(line.LvlTextFormat(), "LVL {0}");
        Set(*Quarro::Inventory::Main(), "m_hardLvl", c.playerLvl);
        MovePlayerTo({10.0f, 0.5f, 0.0f});
        EXPECT_TRUE(bossDisplay->ActiveSelf());
        EXPECT_EQ(bossLabel->Text(), c.shown);
        // Each case must leave the course as it found it. The old line goes first so that it
        // cannot be crossed again, then the walk is stopped so that it cannot pull the player
        // onwards, and only then is the player put back at the start, clear of where the next line
        // is built.
        Engine::Destroy(line.Owner());
        Engine::Tweens::Kill(player->GetTransform());  // the walk to the boss
        MovePlayerTo({0.0f, 0.5f, 0.0f});
    }
}

TEST_F(FinishLinesTest, TheBossIsBeatenByTheTapThatFindsTheGaugeFullTapsDuringTheWalkCounting) {
    Menus::FinishMenu& screen = MakeFinishScreen();
    Quarro::BossLine& line = MakeLine<Quarro::BossLine>(10.0f);
    // The flag is raised by hand because this player is placed, not run; the test needs it true to
    // see that the walk keeps it up and the arrival clears it.
    player->SetIsMoving(true);
    MovePlayerTo({10.0f, 0.5f, 0.0f});
    ASSERT_EQ(triggered, 1);
    EXPECT_TRUE(screen.IsShownOrAlmost());

    for (int tap = 0; tap < 5; ++tap) screen.OnTap();
    // With the 3 steps of the move this makes 33 frames, about 0.55 s at 60 frames a second, well
    // inside the 2 s walk. The 100 steps further down bring it to 133 frames, about 2.2 s, just
    // past its end.
    Steps(30);
    EXPECT_TRUE(player->IsMoving()) << "the walk takes 2 s and keeps the moving flag";
    EXPECT_FALSE(Bool(Anim("SetPiece"), "Finish"));
    Steps(100);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_NEAR(player->Position().x, 16.0f, 1e-4f);
    EXPECT_NEAR(player->Position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(Engine::Quaternions::EulerAngles(player->GetTransform().Rotation()).y, 30.0f, 0.01f);
    EXPECT_TRUE(Bool(Anim("SetPiece"), "Finish"));
    EXPECT_TRUE(Bool(ModelAnimator(), "Finish")) << "the player stopped in its finish pose";

    for (int tap = 0; tap < 5; ++tap) screen.OnTap();
    // Five taps during the walk and five after it give ten. Were the early ones dropped, the count
    // would be 5 and the next tap would not win.
    EXPECT_EQ(Played(HapticPreset::LightImpact), 10);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Bool(Anim("Boss"), "Kill"));

    screen.OnTap();
    EXPECT_EQ(finished, 1) << "the eleventh tap declares the win";
    // Still ten: the winning tap plays the medium impact in place of a light one, not on top of
    // it.
    EXPECT_EQ(Played(HapticPreset::LightImpact), 10);
    EXPECT_EQ(Played(HapticPreset::MediumImpact), 1);
    EXPECT_TRUE(Bool(Anim("SetPiece"), "Kill"));
    EXPECT_TRUE(Bool(Anim("Boss"), "Kill"));
    EXPECT_TRUE(Bool(ModelAnimator(), "Kill"));
    EXPECT_FALSE(screen.IsShownOrAlmost());
    (void)line;
}

TEST_F(FinishLinesTest, WithoutMenusTheBossWalkStillEndsButNothingIsTapped) {
    Quarro::BossLine& line = MakeLine<Quarro::BossLine>(10.0f);
    MovePlayerTo({10.0f, 0.5f, 0.0f});
    // Again 133 frames with the move, enough for the 2 s walk to end. No menu manager was made
    // here, so the walk must not depend on there being a screen to show.
    Steps(130);
    EXPECT_TRUE(Bool(Anim("SetPiece"), "Finish"));
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(line.Player(), player);
}

TEST_F(FinishLinesTest, AMissingPartIsOneErrorNamingTheLine) {
    runtime->BeginBatch();
    Engine::SceneObject& object = Engine::SceneObject::Create("Bare boss");
    object.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 4.0f, 10.0f});
    Quarro::BossLine& line = object.AddComponent<Quarro::BossLine>();
    // Cleared just before the batch closes, since closing it is what initialises the line and logs
    // the errors. Anything logged earlier would blur the counts below.
    log.Clear();
    runtime->EndBatch();
    for (const char* part : {"no trigger", "no boss level label", "no finish animator", "no boss animator"}) {
        // An entry counts only if it is an error and names both the object and the part. Exactly
        // one is wanted for each part: zero would mean a silent gap, two a repeated report.
        int lines = 0;
        for (const auto& entry : log.Entries()) {
            const bool match = entry.type == Engine::LogType::Error &&
                               entry.message.find("Bare boss") != std::string::npos &&
                               entry.message.find(part) != std::string::npos;
            lines += match ? 1 : 0;
        }
        EXPECT_EQ(lines, 1) << part;
    }
    // Handed a player all the same, the bare line neither crashes nor ends.
    line.OnPlayerTrigger(*player->Owner().GetComponent<Engine::CapsuleCollider>());
    // Both values of the argument are tried, since either kind of tap may reach a line that has no
    // animators or label to act on.
    line.OnTap(false);
    line.OnTap(true);
    Steps(3);
    EXPECT_EQ(line.Player(), player);
}

// A shipped level scene played on its own (the level initialises itself), the finish screen made by hand,
// and the player put down on the course past the fights, where the bot would have steered it.
class ShippedFinishTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::PreferenceStore::SetCurrent(&store);
        ASSERT_TRUE(Testing::UseShippedAssets());
        // The listener captures this fixture and the bus is reached through a static getter, so
        // the subscription is kept and removed in TearDown.
        finishedSubscription = FinishEvents()->AddListener(
            [this](Quarro::Level::OnFinishArgs args) { outcomes.push_back(args.Status()); });
    }
    void TearDown() override {
        // Removed before the runtime is torn down, so that no event raised on the way out reaches
        // this fixture.
        FinishEvents()->RemoveListener(finishedSubscription);
        RuntimeFixture::TearDown();
    }

    // The runner puts on the armour of `level` that lies on the course, as though it had picked it up.
    static void WearCourseArmour(int level) {
        Quarro::LootItem* armour = nullptr;
        // If several pieces match, the last one found is worn.
        for (Quarro::LootItem* item : Engine::FindObjectsOfType<Quarro::LootItem>()) {
            if (item->Type() == Quarro::Inventory::ELootType::Armor && item->Lvl() == level) armour = item;
        }
        // On failure this returns from the helper only, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_NE(armour, nullptr);
        Quarro::Inventory::Main()->Equip(*armour, true);
    }

    void Load(const std::string& name) {
        // Cameras, haptics and menus are made and initialised before the level scene is loaded, so
        // the level finds them ready, as it would beside a main scene.
        runtime->BeginBatch();
        // What the main scene holds for the cameras: the rendering camera with its brain and the manager.
        Engine::SceneObject& rendering = Engine::SceneObject::Create("Main Camera");
        rendering.SetTag(Engine::Camera::MainCameraTag);
        rendering.AddComponent<Engine::Camera>();
        rendering.AddComponent<Engine::CameraBrain>();
        rendering.AddComponent<VantorTools::CameraManager::CameraManager>();
        Engine::SceneObject::Create("Vibration").AddComponent<Quarro::VibrationManager>();
        Engine::SceneObject& menus = Engine::SceneObject::Create("Menus");
        menus.UseTransform<Engine::RectTransform>();
        Engine::SceneObject& object = Engine::SceneObject::Create("FinishMenu", &menus.GetTransform());
        object.UseTransform<Engine::RectTransform>();
        screen = &object.AddComponent<Menus::FinishMenu>();
        menus.AddComponent<VantorTools::Menus::MenuManager>().menuList.finishMenu = screen;
        runtime->EndBatch();
        // The scene is created and made active before the file is read into it, so lookups in the
        // active scene during and after loading refer to the level.
        const Engine::SceneId scene = runtime->CreateScene(name);
        runtime->SetActiveScene(scene);
        const std::string path = std::string(QUARRO_TEST_ASSETS) + "/scenes/" + name + ".scene.json";
        const auto result = Engine::SceneFile::LoadFile(path, scene);
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
        // The level sets itself up during these steps; only afterwards is its player asked for.
        Steps(2);
        const std::vector<Quarro::Level*> levels = Engine::FindObjectsOfType<Quarro::Level>();
        ASSERT_EQ(levels.size(), 1u);
        level = levels.front();
        player = level->Player();
        ASSERT_NE(player, nullptr);
        // Stands in for the first touch that starts a run; an empty touch is enough.
        level->StartGameplay(VantorTools::TouchInput::FingerTouch{});
    }
    // Runs until `done` holds; false when it does not within `seconds`.
    template <typename F>
    bool RunUntil(F done, float seconds) {
        // Time is counted in frames at 60 a second, so 2 s allows 120 steps. The condition is
        // tested before each step, so one that already holds costs no frame, and once more after
        // the last.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
    // The finish camera is current, live in the brain and framing the model.
    bool FinishCameraDraws() const {
        const auto* cameras = VantorTools::CameraManager::CameraManager::Instance();
        const auto* current = cameras ? cameras->CurrentManagedCamera() : nullptr;
        // The manager's choice is recognised by the name of the camera's object. Without a manager
        // or a current camera the answer is false, not a crash.
        if (!current || current->Owner().Name() != Quarro::Level::c_finishCamera) return false;
        const Engine::VirtualCameraBase* finish = current->VirtualCameraBase();
        // The manager's current camera and the brain's active one are checked against each other,
        // because choosing a camera does not by itself show that the brain has taken it up.
        return finish && cameras->Brain()->ActiveVirtualCamera() == finish && finish->Follow() == player->Visual() &&
               finish->LookAt() == player->Visual();
    }

    Testing::TempFolder folder;
    Engine::PreferenceStore store{folder.Path() / "prefs.json"};
    static Quarro::Level::OnFinish* FinishEvents() {
        return VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>();
    }

    Quarro::Level::OnFinish::Subscription finishedSubscription = 0;
    // One entry for each reported finish, so comparing it with a one-element vector also proves
    // that the win was reported only once.
    std::vector<Quarro::StandardSaveData::ERunStatus> outcomes;
    Menus::FinishMenu* screen = nullptr;
    Quarro::Level* level = nullptr;
    Quarro::Player* player = nullptr;
};

// The third level ends at walls: its label shows how many blocks the runner's level breaks, the runner
// breaks that many and no more, and the win comes once the last has gone.
TEST_F(ShippedFinishTest, TheWallsLevelIsWonAMomentAfterTheBlocksItsLevelBreaks) {
    Load("Level_3");
    // The cast also checks the kind of finish: a level that ends in another type of line gives
    // null and stops the test at the next assertion.
    auto* walls = dynamic_cast<Quarro::WallsLine*>(Engine::FindObjectsOfType<Quarro::FinishLine>().front());
    ASSERT_NE(walls, nullptr);
    // Wearing the course's armour of level 4, put down past the last enemy.
    ASSERT_NO_FATAL_FAILURE(WearCourseArmour(4));
    const float finishX = walls->TriggerPosition().x;
    // Six units short of the trigger, so the runner covers the last stretch itself and the label
    // can be read before the crossing.
    player->GetTransform().SetPosition({finishX - 6.0f, 0.5f, 0.0f});
    Steps(2);
    const Engine::Transform* text = walls->GetTransform().Find("Display/CountLabel/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Owner().GetComponent<Engine::Label>()->Text(), "4 blocks") << "the stake, seen on the way";
    ASSERT_TRUE(RunUntil([&] { return walls->Player() != nullptr; }, 2.0f));
    Steps(2);
    EXPECT_TRUE(FinishCameraDraws());
    EXPECT_TRUE(outcomes.empty());
    // Waits for the count to be exactly 4, the level of the armour worn, and looks at the outcomes
    // in that same frame; a win reported together with the last block would fail the next check.
    ASSERT_TRUE(RunUntil([&] { return walls->BlocksBrokenSoFar() == 4; }, 2.0f));
    EXPECT_TRUE(outcomes.empty()) << "the win waits a moment after the last block";
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 2.0f));
    EXPECT_EQ(outcomes, std::vector{Quarro::StandardSaveData::ERunStatus::WON});
    // Gives the broken blocks time to fly off and shrink before they are measured, and would also
    // let a fifth one break if the runner went too far.
    Steps(40);
    int blocks = 0, blown = 0;
    for (const Engine::Transform* block : walls->GetTransform().Find("Wall")->Children()) {
        ++blocks;
        // A block counts as blown when it has both shrunk to almost nothing and been flung more
        // than 5 units along the wall's local x. With 4 of 21 blown, 17 must still stand.
        if (block->LocalScale().x < 0.05f && block->LocalPosition().x > 5.0f) ++blown;
    }
    EXPECT_EQ(blocks, 21);
    EXPECT_EQ(blown, 4);
    EXPECT_EQ(walls->BlocksBrokenSoFar(), 4);
}

TEST_F(ShippedFinishTest, TheBossLevelIsWonOnTheEleventhTapAndItsBossShowsOneLevelBelow) {
    Load("Level_5");
    auto* boss = dynamic_cast<Quarro::BossLine*>(Engine::FindObjectsOfType<Quarro::FinishLine>().front());
    ASSERT_NE(boss, nullptr);
    // Wearing the last armour (level 4), put down past the last enemy.
    ASSERT_NO_FATAL_FAILURE(WearCourseArmour(4));
    player->GetTransform().SetPosition({boss->TriggerPosition().x - 6.0f, 0.5f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return boss->Player() != nullptr; }, 5.0f));
    Steps(2);
    EXPECT_TRUE(FinishCameraDraws());
    // Pins the level that the label is compared with: 4 worn, so the boss must show 3.
    ASSERT_EQ(Quarro::Inventory::Main()->CurrentLvlDisplayed(), 4);
    const Engine::Transform* text = Engine::SceneObject::Find("Boss")->GetTransform().Find("Display/LevelLabel/Text");
    ASSERT_NE(text, nullptr);
    const Engine::Label* label = text->Owner().GetComponent<Engine::Label>();
    EXPECT_EQ(label->Text(), "3");
    EXPECT_TRUE(label->Owner().ActiveInHierarchy());
    EXPECT_TRUE(screen->IsShownOrAlmost());

    // The walk to the boss has to be over before the taps, so that only the gauge can hold the win
    // back.
    ASSERT_TRUE(RunUntil([&] { return !player->IsMoving(); }, 3.0f));
    for (int tap = 0; tap < 10; ++tap) screen->OnTap();
    // Half a second with ten taps in and no win shows that a full gauge is not enough on its own;
    // it takes one more tap.
    Steps(30);
    EXPECT_TRUE(outcomes.empty());
    screen->OnTap();
    // Checked with no step in between, so the win must be reported within the tap itself. The
    // boss's animator needs the frames that follow to reach its death state.
    EXPECT_EQ(outcomes, std::vector{Quarro::StandardSaveData::ERunStatus::WON});
    Steps(60);
    EXPECT_EQ(Engine::SceneObject::Find("Boss")->GetComponent<Engine::Animator>()->CurrentState(), "Death");
}

}  // namespace
