/*
 * Loads and unloads scenes by their index in the build list and checks what becomes of the active
 * scene, the objects and the log. An asynchronous load or unload that has work to do finishes in
 * the next step, so the test looks at the operation before and after stepping; the immediate calls
 * are judged by the scene id they return.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneManager.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class SceneManagerTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        AssetDatabase::SetRoot(std::string(QUARRO_TEST_FIXTURES) + "/assets");
        // Indices 0 and 2 share one readable file, 1 is the file that does not parse, and from 3
        // up an index is unknown.
        BuildScenes::Set({"Simple", "Malformed", "Simple"});
    }
};

TEST_F(SceneManagerTest, AsyncAdditiveLoadCompletesOneFrameLaterWithRootsInOrder) {
    const SceneId main = runtime->CreateScene("Main");
    auto operation = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
    int completions = 0;
    // Added after the request and still called, because nothing completes before the step; it
    // counts a completion if IsDone is already true inside the callback.
    operation->completed.Add([&](AsyncOperation& done) { completions += done.IsDone() ? 1 : 0; });
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0.0f);
    Steps(1);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    const SceneId level = SceneManager::GetSceneByBuildIndex(0);
    EXPECT_EQ(operation->Scene(), level);
    EXPECT_EQ(SceneManager::ActiveScene(), main) << "additive loads leave the active scene alone";
    const auto roots = SceneManager::RootObjects(level);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "First");
    EXPECT_EQ(roots[1]->Name(), "Second");

    auto unload = SceneManager::UnloadSceneAsync(0);
    EXPECT_FALSE(unload->IsDone());
    Steps(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), SceneId{});
    EXPECT_EQ(SceneManager::ActiveScene(), main);
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButPersistentObjects) {
    runtime->CreateScene("Main");
    auto& manager = SceneObject::Create("manager");
    DontDestroyOnLoad(manager);
    auto& prop = SceneObject::Create("prop");
    // The outcome is read through handles: a handle tests false once its object is gone, while the
    // plain reference prop would dangle.
    Ref<SceneObject> managerHandle(manager), propHandle(prop);
    const SceneId loaded = SceneManager::LoadScene(2, LoadSceneMode::Single);
    EXPECT_NE(loaded, SceneId{});
    EXPECT_EQ(SceneManager::ActiveScene(), loaded);
    EXPECT_TRUE(managerHandle);
    EXPECT_FALSE(propHandle);
}

TEST_F(SceneManagerTest, UnreadableOrUnknownScenesLoadNothing) {
    EXPECT_EQ(SceneManager::LoadScene(1, LoadSceneMode::Additive), SceneId{});
    EXPECT_TRUE(log.Contains("malformed JSON"));
    EXPECT_EQ(SceneManager::LoadScene(7, LoadSceneMode::Additive), SceneId{});
    EXPECT_TRUE(log.Contains("No scene with build index 7"));
    EXPECT_TRUE(SceneManager::UnloadSceneAsync(5)->IsDone()) << "nothing to unload is done at once";
}

}  // namespace
