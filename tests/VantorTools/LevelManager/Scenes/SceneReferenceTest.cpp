/*
 * Checks that a scene reference can load, find and unload its scene by each of its three keys:
 * name, path and build index. A table of references and a table of matching operations are walked
 * with the same key number, so one test body covers all three, both in the immediate and in the
 * asynchronous form. Loads are additive, which keeps the main scene loaded and active. A second
 * test uses a reference that the build list does not know.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "VantorTools/LevelManager/Levels/Scenes/SceneReference.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using Engine::LoadSceneMode;
using Engine::SceneManager;
using VantorTools::LevelManager::SceneReference;

// Build list: Main, Meadow. Each reference names Meadow by one key only, so a key that is ignored fails.
class SceneReferenceTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::filesystem::create_directories(assets / "scenes");
        // The temporary stream closes the file at the end of the statement. Main needs no file,
        // since it is created directly below.
        std::ofstream(assets / "scenes/Meadow.scene.json") << R"({"name": "Meadow", "objects": [{"name": "Grass"}]})";
        Engine::AssetDatabase::SetRoot(assets.Path().string());
        Engine::BuildScenes::Set({"Main", "Meadow"});
        // Takes build index 0, its place in the list above, which leaves index 1 for Meadow.
        main = runtime->CreateScene("Main", "", 0);
        runtime->SetActiveScene(main);
    }
    // Info gives null for an id that stands for no loaded scene, which becomes "none" here, so a
    // failed load shows up as a wrong name.
    static std::string NameOf(Engine::SceneId scene) {
        const Engine::SceneInfo* info = SceneManager::Info(scene);
        return info ? info->name : "none";
    }

    Testing::TempFolder assets;
    Engine::SceneId main;
};

// The label goes into the failure trace, so a failing pass of the loop tells which key it was
// about.
struct Key {
    const char* label;
    SceneReference reference;
};

// The position in this table is the key number passed to OperationsFor: 0 for the name, 1 for the
// path and 2 for the build index. Reordering one without the other would pair a reference with
// operations that use a key it does not hold.
const Key kMeadowKeys[] = {
    {"by name", {-1, "Meadow", ""}},
    {"by path under the assets root", {-1, "", "scenes/Meadow.scene.json"}},
    {"by build index", {1, "", ""}},
};

using Load = std::function<Engine::SceneId(const SceneReference&)>;
using Lookup = std::function<Engine::SceneId(const SceneReference&)>;
using AsyncCall = std::function<std::shared_ptr<Engine::AsyncOperation>(const SceneReference&)>;

// One set of calls for a single key. The reference is passed in at each call, so the same set also
// serves the unknown reference in the second test.
struct Operations {
    Load load;
    AsyncCall loadAsync;
    AsyncCall unloadAsync;
    Lookup lookup;
};

// Case 0 works by name and case 1 by path; key 2, like any other number, falls to the build index.
// The modes are additive because a single load would replace the main scene, and the tests expect
// that to stay.
Operations OperationsFor(int key) {
    switch (key) {
        case 0:
            return {[](const SceneReference& r) { return r.LoadSceneByName(LoadSceneMode::Additive); },
                    [](const SceneReference& r) { return r.LoadSceneByNameAsynch(LoadSceneMode::Additive); },
                    [](const SceneReference& r) { return r.UnloadSceneByNameAsynch(); },
                    [](const SceneReference& r) { return r.GetSceneByName(); }};
        case 1:
            return {[](const SceneReference& r) { return r.LoadSceneByPath(LoadSceneMode::Additive); },
                    [](const SceneReference& r) { return r.LoadSceneByPathAsynch(LoadSceneMode::Additive); },
                    [](const SceneReference& r) { return r.UnloadSceneByPathAsynch(); },
                    [](const SceneReference& r) { return r.GetSceneByPath(); }};
        default:
            return {[](const SceneReference& r) { return r.LoadSceneByBuildIndex(LoadSceneMode::Additive); },
                    [](const SceneReference& r) { return r.LoadSceneByBuildIndexAsync(LoadSceneMode::Additive); },
                    [](const SceneReference& r) { return r.UnloadSceneByBuildIndexAsync(); },
                    [](const SceneReference& r) { return r.GetSceneByBuildInex(); }};
    }
}

TEST_F(SceneReferenceTest, EachKeyLoadsLooksUpAndUnloadsItsScene) {
    // Each pass ends with Meadow unloaded. The next pass depends on it, since it starts by
    // expecting that its lookup finds nothing.
    for (int key = 0; key < 3; ++key) {
        SCOPED_TRACE(kMeadowKeys[key].label);
        const SceneReference& reference = kMeadowKeys[key].reference;
        const Operations ops = OperationsFor(key);

        EXPECT_FALSE(SceneManager::Info(ops.lookup(reference))) << "not loaded yet";
        // The immediate load returns a usable scene id without a step of the frame loop.
        const Engine::SceneId now = ops.load(reference);
        EXPECT_EQ(NameOf(now), "Meadow");
        EXPECT_EQ(ops.lookup(reference), now);
        auto unload = ops.unloadAsync(reference);
        // The unload is asynchronous and must take exactly one step, neither zero nor two.
        EXPECT_EQ(StepsUntil([&] { return unload->IsDone(); }), 1);
        EXPECT_FALSE(SceneManager::Info(ops.lookup(reference))) << "unloaded";

        auto load = ops.loadAsync(reference);
        EXPECT_FALSE(load->IsDone()) << "an asynchronous load waits for the frame loop";
        // The operation's scene is read only after it is done, and must then be the one the lookup
        // finds.
        StepsUntil([&] { return load->IsDone(); });
        EXPECT_EQ(NameOf(load->Scene()), "Meadow");
        EXPECT_EQ(ops.lookup(reference), load->Scene());
        EXPECT_EQ(NameOf(SceneManager::ActiveScene()), "Main") << "additive loads leave the active scene";
        auto second = ops.unloadAsync(reference);
        StepsUntil([&] { return second->IsDone(); });
        EXPECT_FALSE(SceneManager::Info(ops.lookup(reference)));
    }
}

TEST_F(SceneReferenceTest, AKeyTheBuildListDoesNotHoldLoadsNothing) {
    // All three keys are filled in and none is in the build list: the list has two entries, so 7
    // is out of range, and Swamp has neither an entry nor a file.
    const SceneReference unknown{7, "Swamp", "scenes/Swamp.scene.json"};
    for (int key = 0; key < 3; ++key) {
        const Operations ops = OperationsFor(key);
        EXPECT_FALSE(SceneManager::Info(ops.load(unknown)));
        // An operation comes back even when there is nothing to unload, so a caller can ask IsDone
        // without a null check.
        auto unload = ops.unloadAsync(unknown);
        EXPECT_TRUE(unload->IsDone()) << "nothing to unload is done at once";
    }
    EXPECT_FALSE(unknown.IsRegisteredInBuildSettings());
    // This reference holds only build index 1, which is enough to count as registered.
    EXPECT_TRUE(kMeadowKeys[2].reference.IsRegisteredInBuildSettings());
    // Converted to a string, a reference gives its path.
    EXPECT_EQ(static_cast<const std::string&>(kMeadowKeys[1].reference), "scenes/Meadow.scene.json");
}

}  // namespace
