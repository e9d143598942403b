/*
 * Runs the start-up load and records what the hooks before and after it see. Both hooks look for
 * one object of the Simple scene and add a line to a shared list, so the list's contents and order
 * show which phases ran and whether the scene was there at that point.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneManager.h"
#include "engine/Assets/StartScene.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/SceneObject.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

// What each start-up phase saw of the scene's objects when it ran.
std::vector<std::string> g_phases;

std::string Sighting(const char* phase) {
    return std::string(phase) + (SceneObject::Find("First") ? ": loaded" : ": not loaded");
}

// Registers the hooks while globals are initialised, before the tests run; the constant exists for
// that side effect. The && registers the second hook only if the first call returned true.
[[maybe_unused]] const bool g_hooked =
    RuntimeInitialize::Register(InitializePhase::BeforeSceneLoad, 0, [] { g_phases.push_back(Sighting("before")); }) &&
    RuntimeInitialize::Register(InitializePhase::AfterSceneLoad, 0, [] { g_phases.push_back(Sighting("after")); });

class StartSceneTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        AssetDatabase::SetRoot(std::string(QUARRO_TEST_FIXTURES) + "/assets");
        g_phases.clear();
    }
};

TEST_F(StartSceneTest, TheFirstBuildSceneLoadsActiveBetweenTheTwoPhases) {
    BuildScenes::Set({"Simple", "Arena"});
    const SceneLoadResult loaded = StartScene::Load(*runtime);
    EXPECT_TRUE(loaded.errors.empty());
    ASSERT_EQ(loaded.roots.size(), 2u);
    EXPECT_EQ(g_phases, (std::vector<std::string>{"before: not loaded", "after: loaded"}));
    EXPECT_EQ(SceneManager::ActiveScene(), SceneManager::GetSceneByBuildIndex(0));
    EXPECT_EQ(loaded.roots[0]->Scene(), SceneManager::ActiveScene());
}

TEST_F(StartSceneTest, WithoutAReadableSceneTheAfterLoadPhaseDoesNotRun) {
    struct Case {
        const char* what;
        std::vector<std::string> scenes;
        std::vector<std::string> phases;
    };
    // The two failures differ in how far the load gets: an empty list stops it before the first
    // phase, a missing file after that phase has run.
    const Case cases[] = {
        {"an empty build list", {}, {}},
        {"a scene file that is not there", {"Missing"}, {"before: not loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp empties the list once per test, so each case has to do it again.
        g_phases.clear();
        BuildScenes::Set(c.scenes);
        const SceneLoadResult loaded = StartScene::Load(*runtime);
        EXPECT_TRUE(loaded.roots.empty());
        EXPECT_FALSE(loaded.errors.empty());
        EXPECT_EQ(g_phases, c.phases);
    }
}

}  // namespace
