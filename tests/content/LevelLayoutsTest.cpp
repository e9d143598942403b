/*
 * Checks the shipped levels in two ways: as files, by running the level generator script against
 * the checkout and against a copy, and as scenes, by loading them into a runtime one after
 * another. The script tests look at exit codes and output alone. The scene test goes through the
 * build scene list and wants a level with its own render settings and no unexpected errors in the
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Quarro/Level.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "VantorTools/RenderSettings/RenderSettingData.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Layers.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "support/ProcessRunner.h"
#include "support/RuntimeFixture.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

fs::path Checkout() { return fs::path(QUARRO_TEST_ASSETS).parent_path(); }

// The script comes from the checkout even when root is a copy, so a copy needs just the layouts
// and data. With check set, differences are reported through the exit code and output; without it
// the files are written.
Testing::ProcessResult Generate(const fs::path& root, bool check) {
    std::vector<std::string> arguments = {(Checkout() / "scripts/levelgen.py").string(), "--root", root.string()};
    if (check) arguments.push_back("--check");
    return Testing::RunProgram("python3", arguments);
}

// The committed scenes, level data, presets and sequence are exactly what the layouts give.
TEST(LevelLayoutsTest, TheShippedLevelFilesAreWhatTheirLayoutsGive) {
    const Testing::ProcessResult result = Generate(Checkout(), true);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// In a copy of the layouts and their files, a hand edit of a scene is found and named, and writing the
// levels again puts the scene back.
TEST(LevelLayoutsTest, AHandEditedSceneIsFoundAndWritingAgainRestoresIt) {
    Testing::TempFolder folder;
    const fs::path copy = folder.Path();
    // The folder assets/ has to exist before the recursive copy, which makes no missing parent
    // folders, and before the single file copied after the loop.
    for (const char* part : {"assets/levels", "assets/scenes", "assets/data"}) {
        fs::create_directories(copy / part);
        fs::copy(Checkout() / part, copy / part, fs::copy_options::recursive);
    }
    fs::copy_file(Checkout() / "assets/build_scenes.json", copy / "assets/build_scenes.json");
    // The untouched copy has to pass first, or the failure below could not be put down to the
    // edit.
    ASSERT_EQ(Generate(copy, true).exitCode, 0);

    const fs::path scene = copy / "assets/scenes/Level_3.scene.json";
    // One trailing space leaves the JSON meaning the same, so the check has to compare text. The
    // unnamed stream closes at the end of the statement, which writes the byte out before the
    // script runs.
    std::ofstream(scene, std::ios::app) << " ";
    const Testing::ProcessResult found = Generate(copy, true);
    EXPECT_EQ(found.exitCode, 1);
    EXPECT_NE(found.output.find("assets/scenes/Level_3.scene.json differs"), std::string::npos) << found.output;

    EXPECT_EQ(Generate(copy, false).exitCode, 0);
    EXPECT_EQ(Generate(copy, true).exitCode, 0) << "written again, the copy matches its layouts";
}

class ShippedLevelsTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A failed assertion here keeps the test body from running, so the body can rely on
        // shipped assets and a loaded scene list.
        ASSERT_TRUE(Testing::UseShippedAssets());
        ASSERT_TRUE(Engine::BuildScenes::Load());
    }
};

// A dozen levels, each loading without a complaint and carrying its own look; later loops skip the first
// levels, which teach.
TEST_F(ShippedLevelsTest, TwelveLevelsEachWithItsOwnLookAndALoopThatSkipsTheTutorials) {
    auto* sequence = Engine::AssetDatabase::Load<VantorTools::LevelManager::LevelSequenceByLoop>("SceneLevelSequence");
    ASSERT_NE(sequence, nullptr);
    ASSERT_GE(sequence->NbLevels(), 12);
    // With 12 levels this covers indices 12 to 35, two full loops after the first, against
    // tutorials 0 to 2.
    for (int later = sequence->NbLevels(); later < 3 * sequence->NbLevels(); ++later) {
        for (int tutorial = 0; tutorial < 3; ++tutorial) {
            EXPECT_NE(sequence->GetLevel(later), sequence->GetLevel(tutorial)) << "index " << later;
        }
    }
    std::set<std::string> fogColours;
    // Starts at 1, leaving out the first build scene, which is why the count at the end is Count()
    // - 1.
    for (int index = 1; index < Engine::BuildScenes::Count(); ++index) {
        const std::string name = *Engine::BuildScenes::NameOf(index);
        SCOPED_TRACE(name);
        log.Clear();
        const Engine::SceneId scene = runtime->CreateScene(name, Engine::BuildScenes::PathOf(index), index);
        const auto loaded = Engine::SceneFile::LoadFile(Engine::BuildScenes::PathOf(index), scene);
        EXPECT_TRUE(loaded.errors.empty()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        Quarro::Level* level = nullptr;
        for (Engine::SceneObject* root : runtime->RootObjects(scene)) {
            if (!level) level = root->GetComponent<Quarro::Level>();
        }
        ASSERT_NE(level, nullptr);
        VantorTools::RenderSettings::RenderSettingData* look = level->RenderSettingsData();
        ASSERT_NE(look, nullptr);
        EXPECT_NE(look->environment.skyboxMaterial.Get(), nullptr);
        const Engine::Color fog = look->environment.fogColor;
        // Text serves as the set's key; levels with equal fog collapse into one entry and make the
        // final count too small.
        fogColours.insert(std::to_string(fog.r) + "," + std::to_string(fog.g) + "," + std::to_string(fog.b));
        for (const auto& entry : log.Entries()) {
            // Played alone, without the main scene, a level has no screens and no cameras: those are expected.
            if (entry.message.starts_with("[Level] No menu manager")) continue;
            if (entry.message.starts_with("[CameraManager] No camera manager")) continue;
            EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
        }
        // The level is cleared away, its navigation data included, so the next one loads without
        // its leftovers.
        runtime->UnloadScene(scene);
        Steps(1);
        Engine::NavMesh::RemoveAllData();
    }
    EXPECT_EQ(fogColours.size(), static_cast<std::size_t>(Engine::BuildScenes::Count() - 1)) << "one look per level";
}

}  // namespace
