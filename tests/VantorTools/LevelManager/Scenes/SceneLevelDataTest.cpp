/*
 * Follows scene levels through the level manager frame by frame: a scene is loaded beside the main
 * one, its level component is searched for and registered, and only then does the load finish.
 * Level creation and finish go into one static list, so their order can be compared. The tests
 * count steps, since loading and unloading scenes take frames and the order between them is what
 * matters. They also cover a scene without an active level and a load whose runner object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevel.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevelData.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace SceneSamples {

// Adds nothing to its base; it gives the scene files a registered component type to name.
class Stage final : public VantorTools::LevelManager::SceneLevel {};

// Records the order in which the level's creation and the load's finish arrive.
class RecordingLevelData final : public VantorTools::LevelManager::SceneLevelData {
public:
    // Static, because the level data that receives the call is a copy made by the manager. The
    // fixture's finish callback appends to the same list, which puts both events in one order.
    static inline std::vector<std::string> calls;
    void OnLevelCreated(VantorTools::LevelManager::Level* level) override {
        calls.push_back("created " + (level ? level->Owner().Name() : std::string("none")));
    }
};

}  // namespace SceneSamples

ENGINE_REGISTER(SceneSamples::Stage) { type.Base<VantorTools::LevelManager::SceneLevel>(); }
ENGINE_REGISTER(SceneSamples::RecordingLevelData) { type.Base<VantorTools::LevelManager::SceneLevelData>(); }

namespace {

using namespace VantorTools::LevelManager;
using SceneSamples::RecordingLevelData;
using Testing::TempFolder;

// Build list: Main, Deep (its level deep in its second root), Hidden (its level on an inactive object),
// Flat (its level on its only root). A looping sequence plays Deep, Flat, Hidden.
class SceneLevelDataTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RecordingLevelData::calls.clear();
        std::filesystem::create_directories(assets / "data");
        std::filesystem::create_directories(assets / "scenes");
        Write("scenes/Deep.scene.json", R"({"name": "Deep", "objects": [
            {"name": "Decor", "children": [{"name": "Rock"}]},
            {"name": "Course", "children": [{"name": "Track", "children": [
                {"name": "LevelRoot", "components": [{"type": "SceneSamples::Stage"}]}]}]},
            {"name": "Light"}]})");
        Write("scenes/Hidden.scene.json", R"({"name": "Hidden", "objects": [
            {"name": "Course", "children": [{"name": "LevelRoot", "active": false,
                "components": [{"type": "SceneSamples::Stage"}]}]}]})");
        Write("scenes/Flat.scene.json", R"({"name": "Flat", "objects": [
            {"name": "FlatLevel", "components": [{"type": "SceneSamples::Stage"}]}]})");
        // Main holds build index 0, so the scenes start at 1. The order of the names in the loop
        // must match the build list set below: Deep 1, Hidden 2, Flat 3.
        int index = 1;
        for (const char* id : {"Deep", "Hidden", "Flat"}) {
            Write("data/" + std::string(id) + "Data.asset.json",
                  R"({"type": "SceneSamples::RecordingLevelData", "fields": {"m_id": ")" + std::string(id) +
                      R"(", "m_sceneReference": {"sceneBuildIndex": )" + std::to_string(index++) +
                      R"(, "sceneName": ")" + id + R"("}}})");
        }
        // The order here differs from the build list: sequence index 1 is Flat, with build index
        // 3, and sequence index 2 is Hidden, with build index 2.
        Write("data/Sequence.asset.json", R"({"type": "VantorTools::LevelManager::LevelSequenceByLoop", "fields":
              {"m_levelsData": [{"asset": "DeepData"}, {"asset": "FlatData"}, {"asset": "HiddenData"}]}})");
        Engine::AssetDatabase::SetRoot(assets.Path().string());
        Engine::BuildScenes::Set({"Main", "Deep", "Hidden", "Flat"});

        // Main must be the active scene before a test loads a level, because the object that runs
        // the load is created in the scene active at that moment.
        main = runtime->CreateScene("Main", "", 0);
        runtime->SetActiveScene(main);
        Engine::SceneFile::Load(Engine::Json::parse(R"({"objects": [{"name": "LevelManager", "components": [
            {"type": "VantorTools::LevelManager::LevelManager", "fields": {"m_levelSequence": {"asset": "Sequence"}}}]}]})"),
                                "Main.scene.json", main);
        manager = LevelManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(assets / relative) << text; }

    // Loads the sequence's level `index`, recording progress values and the finish.
    void Load(int index, bool autoUnload = true) {
        // No start callback is passed. The finish goes into the list shared with OnLevelCreated,
        // and progress is kept apart as numbers.
        manager->LoadLevel(
            index, nullptr, [this](float progress) { progress_.push_back(progress); },
            [] { RecordingLevelData::calls.push_back("finished"); }, autoUnload);
    }
    static std::string ActiveSceneName() {
        const Engine::SceneInfo* info = Engine::SceneManager::Info(Engine::SceneManager::ActiveScene());
        return info ? info->name : "none";
    }

    TempFolder assets;
    Engine::SceneId main;
    LevelManager* manager = nullptr;
    std::vector<float> progress_;
};

TEST_F(SceneLevelDataTest, ALevelDeepInTheSecondRootIsFoundRegisteredAndCreatedBeforeTheFinish) {
    Load(0);
    EXPECT_EQ(manager->ActiveLevelData(), nullptr) << "the load returns at once";
    const Engine::SceneObject* runner =
        Engine::SceneObject::Find("VantorTools::LevelManager::SceneLevelData::RoutineRunner");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Scene(), main) << "made in the scene active at the first load";

    Steps(2);  // the scene comes in during the first frame; the routine sees it in the second, then waits one
    EXPECT_TRUE(RecordingLevelData::calls.empty());
    // The third step brings both calls, creation first, so a finish callback can already rely on
    // the level.
    Steps(1);
    EXPECT_EQ(RecordingLevelData::calls, (std::vector<std::string>{"created LevelRoot", "finished"}));
    // The loop below would pass on an empty list, so at least one progress value is required
    // first.
    ASSERT_FALSE(progress_.empty());
    for (float value : progress_) EXPECT_LT(value, 1.0f) << "the final value is never reported";

    auto* data = dynamic_cast<SceneLevelData*>(manager->ActiveLevelData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Id(), "Deep");
    EXPECT_EQ(ActiveSceneName(), "Deep");
    ASSERT_NE(data->Level(), nullptr);
    EXPECT_EQ(data->Level()->LevelData(), data);
    std::vector<std::string> roots;
    // The roots are held by references that can become null, hence the check before the name is
    // read. The level sits under Course, yet all three roots are listed, in file order.
    for (const auto& root : data->Level()->RootSceneObjects()) roots.push_back(root ? root->Name() : "gone");
    EXPECT_EQ(roots, (std::vector<std::string>{"Decor", "Course", "Light"}));
    EXPECT_TRUE(log.Contains("CheckLoadProgression Ended "));
}

TEST_F(SceneLevelDataTest, ALevelOnAnInactiveObjectIsNotFoundAndTheLoadNeverFinishes) {
    // Deep is loaded first, so that there is an active level which the failing load could wrongly
    // replace.
    Load(0);
    Steps(3);
    LevelData* deep = manager->ActiveLevelData();
    RecordingLevelData::calls.clear();

    Load(2);
    // Well beyond the six steps that a successful load after an unload takes in the next test, so
    // the missing finish is not a matter of waiting longer.
    Steps(10);
    EXPECT_TRUE(RecordingLevelData::calls.empty()) << "no creation, no finish";
    EXPECT_EQ(manager->ActiveLevelData(), deep) << "the previous level stays the active one";
    // After the failure the active scene and the active level data no longer belong together: the
    // scene is Hidden, the data is still Deep's.
    EXPECT_EQ(ActiveSceneName(), "Hidden");
    EXPECT_FALSE(log.Contains("Level not founded")) << "the load progression does not warn about it";
    EXPECT_TRUE(log.Contains("the scene 'Hidden' holds no active level")) << "the level manager hears of the failure";
}

TEST_F(SceneLevelDataTest, TheNextLoadStartsOnlyOnceThePreviousSceneIsGone) {
    Load(0);
    Steps(3);
    auto* deep = dynamic_cast<SceneLevelData*>(manager->ActiveLevelData());
    RecordingLevelData::calls.clear();

    Load(1);
    // Build index 1 is Deep. A default SceneId stands for no loaded scene, so this shows that Deep
    // is still there right after the call.
    EXPECT_NE(Engine::SceneManager::GetSceneByBuildIndex(1), Engine::SceneId{}) << "the unload takes frames";
    EXPECT_EQ(manager->ActiveLevelData(), deep);
    // One step removes the scene and with it the level. The level data outlives both, which is why
    // it can still be active while its Level is null.
    Steps(1);
    EXPECT_EQ(Engine::SceneManager::GetSceneByBuildIndex(1), Engine::SceneId{});
    EXPECT_EQ(manager->ActiveLevelData(), deep) << "an unload does not touch the active level data";
    EXPECT_EQ(deep->Level(), nullptr) << "its level went with its scene";
    // After the step for the unload, four more bring no call and the fifth brings both. A change
    // in the number of frames a load waits shows up here.
    Steps(4);
    EXPECT_TRUE(RecordingLevelData::calls.empty());
    Steps(1);
    EXPECT_EQ(RecordingLevelData::calls, (std::vector<std::string>{"created FlatLevel", "finished"}));
    EXPECT_EQ(manager->ActiveLevelData()->Id(), "Flat");
    EXPECT_EQ(manager->LoadedLevelDataCount(), 2);
}

TEST_F(SceneLevelDataTest, ALoadStopsWithTheRunnersSceneObject) {
    Load(0);
    // The load's routine runs on this object. Destroying it before the first step ends the
    // routine, so creation and finish do not come and no level data becomes active, while the
    // engine's own scene load goes on.
    Engine::Destroy(*Engine::SceneObject::Find("VantorTools::LevelManager::SceneLevelData::RoutineRunner"));
    Steps(4);
    EXPECT_TRUE(RecordingLevelData::calls.empty());
    EXPECT_EQ(manager->ActiveLevelData(), nullptr);
    EXPECT_NE(Engine::SceneManager::GetSceneByBuildIndex(1), Engine::SceneId{}) << "the scene itself still loads";
}

}  // namespace
