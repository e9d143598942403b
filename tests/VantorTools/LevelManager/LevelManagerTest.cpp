/*
 * Runs the level manager against level assets and prefabs written to a temporary folder, and
 * checks the looping sequence on its own. A load goes from a sequence index to a level data asset,
 * then to a copy of it, and from there to a level under the manager. Template levels finish inside
 * the call, while a slow level kind holds back its unload, which makes the order of unload, start
 * and finish visible. The callbacks write into one list of strings, and the tests compare that
 * list with the expected order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "VantorTools/LevelManager/Levels/Templates/TemplateLevel.h"
#include "VantorTools/LevelManager/Levels/Templates/TemplateLevelData.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace LevelSamples {

using namespace VantorTools::LevelManager;

// Two level classes that differ in type only: prefabs A and B carry Course, prefab C carries
// OtherCourse. The typed getters can thus be asked for a class that the active level is not.
class Course final : public TemplateLevel {};
class OtherCourse final : public TemplateLevel {};

// A level kind whose unload finishes only when the test says so, like a scene that takes frames to go.
class SlowLevelData final : public LevelData {
public:
    // Static, because the manager loads copies of the asset and a test has no hold on the copy
    // that gets unloaded. It outlives a single test, so SetUp empties it.
    static inline std::vector<std::function<void()>> pendingUnloads;

    // The data makes itself active before it calls onFinishLoad, because the fixture's finish
    // callback reads the active level data's identifier. All of it happens inside the call, with
    // one progress value of 0.5.
    void Load(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) override {
        if (onProgressLoad) onProgressLoad(0.5f);
        LevelManager::Instance()->SetActiveLevelData(this);
        if (onFinishLoad) onFinishLoad();
    }
    // Only stores the callback. The unload counts as finished once a test calls the stored
    // function.
    void Unload(FinishCallback onFinishUnload) override { pendingUnloads.push_back(std::move(onFinishUnload)); }
};

}  // namespace LevelSamples

// The registered names are what the "type" entries in the JSON files below refer to, so a renamed
// class needs its files changed too.
ENGINE_REGISTER(LevelSamples::Course) { type.Base<VantorTools::LevelManager::TemplateLevel>(); }
ENGINE_REGISTER(LevelSamples::OtherCourse) { type.Base<VantorTools::LevelManager::TemplateLevel>(); }
ENGINE_REGISTER(LevelSamples::SlowLevelData) { type.Base<VantorTools::LevelManager::LevelData>(); }

namespace {

using namespace VantorTools::LevelManager;
using Testing::TempFolder;

// Three template levels A, B, C in a looping sequence, a slow level S, and a level manager in a scene.
class LevelManagerTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        LevelSamples::SlowLevelData::pendingUnloads.clear();
        std::filesystem::create_directories(assets / "data");
        std::filesystem::create_directories(assets / "prefabs");
        for (const char* id : {"A", "B", "C"}) {
            // C alone gets the other class, which lets a test see which prefab was instantiated.
            const std::string course = std::string(id) == "C" ? "LevelSamples::OtherCourse" : "LevelSamples::Course";
            Write("prefabs/Course" + std::string(id) + ".prefab.json",
                  R"({"name": "Course)" + std::string(id) + R"(", "components": [{"type": ")" + course + R"("}]})");
            Write("data/Level" + std::string(id) + ".asset.json",
                  R"({"type": "VantorTools::LevelManager::TemplateLevelData", "fields": {"m_id": ")" + std::string(id) +
                      R"(", "m_levelRef": {"asset": "Course)" + std::string(id) + R"("}}})");
        }
        Write("data/LevelS.asset.json", R"({"type": "LevelSamples::SlowLevelData", "fields": {"m_id": "S"}})");
        // The positions are the indices used throughout the tests: 0 is A, 1 is B, 2 is C and 3 is
        // S. With reset index 1, A is played in the first pass only.
        Write("data/Sequence.asset.json", R"({"type": "VantorTools::LevelManager::LevelSequenceByLoop",
            "fields": {"m_levelsData": [{"asset": "LevelA"}, {"asset": "LevelB"}, {"asset": "LevelC"}, {"asset": "LevelS"}],
                       "m_resetIndex": 1}})");
        Engine::AssetDatabase::SetRoot(assets.Path().string());
    }

    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(assets / name) << text; }

    // Creates the manager the way a scene file would, then fetches it through Instance. Without a
    // sequence the field is left out of the JSON altogether, so the manager keeps its default.
    LevelManager& Manager(bool withSequence = true) {
        Engine::Json fields = Engine::Json::object();
        if (withSequence) fields["m_levelSequence"] = {{"asset", "Sequence"}};
        const Engine::SceneId scene = runtime->CreateScene("Main");
        Engine::SceneFile::Load(
            {{"objects",
              {{{"name", "LevelManager"},
                {"components", {{{"type", "VantorTools::LevelManager::LevelManager"}, {"fields", fields}}}}}}}},
            "Main.scene.json", scene);
        return *LevelManager::Instance();
    }

    // Loads a sequence index, noting what the callbacks see.
    void Load(LevelManager& manager, int index, bool autoUnload = true) {
        // Progress is cut to three characters, so 0.5, which to_string writes as "0.500000", is
        // noted as "progress 0.5". The finish callback dereferences the active level data, which
        // must therefore be set before finish is called.
        manager.LoadLevel(
            index, [&] { calls.push_back("start"); },
            [&](float progress) { calls.push_back("progress " + std::to_string(progress).substr(0, 3)); },
            [&] { calls.push_back("finish " + manager.ActiveLevelData()->Id()); }, autoUnload);
    }
    static std::string IdOf(const LevelData* data) { return data ? data->Id() : "none"; }

    TempFolder assets;
    std::vector<std::string> calls;
};

TEST_F(LevelManagerTest, TheFirstLoadAddsACopyAtOnceUnderTheManager) {
    LevelManager& manager = Manager();
    EXPECT_EQ(manager.ActiveLevelData(), nullptr);
    Load(manager, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish A"})) << "finished inside the call, no progress";

    LevelData* active = manager.ActiveLevelData();
    ASSERT_NE(active, nullptr);
    EXPECT_NE(active, Engine::AssetDatabase::Load<LevelData>("LevelA")) << "the copy is loaded, never the asset";
    // The asset itself has no level after the load, so it can be loaded again from a clean state.
    EXPECT_EQ(Engine::AssetDatabase::Load<LevelData>("LevelA")->Level(), nullptr);
    Level* level = manager.ActiveLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelData(), active);
    EXPECT_EQ(level->GetTransform().Parent(), &manager.GetTransform());
    // The suffix comes from instantiating the prefab CourseA.
    EXPECT_EQ(level->Owner().Name(), "CourseA(Clone)");
    EXPECT_NE(manager.GetActiveLevel<LevelSamples::Course>(), nullptr);
    EXPECT_EQ(manager.GetActiveLevel<LevelSamples::OtherCourse>(), nullptr) << "an active level of another class";
    EXPECT_NE(manager.GetActiveLevelData<TemplateLevelData>(), nullptr);
    EXPECT_EQ(manager.GetActiveLevelData<LevelSamples::SlowLevelData>(), nullptr);
}

TEST_F(LevelManagerTest, TheSameIndexTwiceMakesTwoCopiesAndUnloadByIndexReachesTheFirst) {
    LevelManager& manager = Manager();
    Load(manager, 1);
    // A Ref compares equal to null once its object is destroyed, which a raw pointer would not do.
    const Engine::Ref<Level> first = manager.ActiveLevel();
    Load(manager, 1);
    // Lets a frame pass, so that the first level's removal has taken effect before the reference
    // is checked.
    Steps(1);
    EXPECT_EQ(first, nullptr) << "the first copy's level was unloaded";
    ASSERT_EQ(manager.LoadedLevelDataCount(), 2);
    EXPECT_EQ(manager.GetLoadedLevelDataAt(0)->Id(), "B");
    EXPECT_EQ(manager.GetLoadedLevelDataAt(1)->Id(), "B");
    EXPECT_EQ(manager.ActiveLevelData(), manager.GetLoadedLevelDataAt(1));

    bool unloaded = false;
    // Both copies came from index 1, and the lookup stops at the first. Its level is already gone,
    // yet the callback still has to come, or a caller waiting for it would hang.
    manager.Unload(1, [&] { unloaded = true; });
    Steps(1);
    EXPECT_TRUE(unloaded) << "the first, already unloaded copy answered";
    EXPECT_NE(manager.ActiveLevel(), nullptr) << "the second copy's level is still there";
    EXPECT_EQ(manager.LoadedLevelDataCount(), 2) << "copies are never pruned";
    // With two copies the valid positions are 0 and 1; position 2 gives null.
    EXPECT_EQ(manager.GetLoadedLevelDataAt(2), nullptr);
}

TEST_F(LevelManagerTest, StartComesOnlyAfterThePreviousLevelHasFinishedUnloading) {
    LevelManager& manager = Manager();
    Load(manager, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "progress 0.5", "finish S"}));
    calls.clear();

    // This load has to unload S first. S keeps the callback, so not even "start" is noted yet.
    Load(manager, 0);
    EXPECT_TRUE(calls.empty()) << "waiting for the slow unload";
    EXPECT_EQ(IdOf(manager.ActiveLevelData()), "S") << "the previous level data stays active meanwhile";
    ASSERT_EQ(LevelSamples::SlowLevelData::pendingUnloads.size(), 1u);
    // Calling the stored callback runs the whole waiting load of A inside it. The callback stays
    // in the list, which is why the size is still 1 further down.
    LevelSamples::SlowLevelData::pendingUnloads.front()();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish A"}));

    // Loads S beside A. The list still holds only the callback from before, so an unload would
    // have raised its size to 2, and the count of three is S, A and S again.
    Load(manager, 3, false);
    EXPECT_EQ(LevelSamples::SlowLevelData::pendingUnloads.size(), 1u) << "no unload without auto-unload";
    EXPECT_EQ(manager.LoadedLevelDataCount(), 3) << "three successful loads, whatever was unloaded";
}

TEST_F(LevelManagerTest, ALoadWithNothingToLoadStopsAfterStartAndIsStillRecorded) {
    struct Case {
        const char* name;
        bool withSequence;
        int index;
    };
    // Two ways to end up without level data: a manager that has no sequence, and an index for
    // which the looping sequence returns null. Both must call start, skip finish and leave an
    // entry in the loading list.
    for (const Case& c : {Case{"no sequence", false, 0}, Case{"negative index", true, -2}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise carry the first case's "start" into
        // the second.
        calls.clear();
        LevelManager& manager = Manager(c.withSequence);
        Load(manager, c.index);
        EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
        EXPECT_EQ(manager.ActiveLevelData(), nullptr);
        EXPECT_EQ(manager.LoadedLevelDataCount(), 0);
        ASSERT_EQ(manager.LoadingLevelsInfo().size(), 1u);
        EXPECT_EQ(manager.LoadingLevelsInfo()[0]._index, c.index);
        bool unloaded = false;
        // Unlike an already unloaded copy, which still answers, an index with no copy at all
        // leaves the callback uncalled.
        manager.Unload(0, [&] { unloaded = true; });
        EXPECT_FALSE(unloaded) << "nothing loaded, nothing to unload";
        // The first manager has to be gone before the next pass creates one, since a second
        // manager does not survive beside the first.
        Engine::Destroy(manager.Owner());
        Steps(1);
    }
}

TEST_F(LevelManagerTest, TheLevelDataOverloadLoadsACopyOfTheGivenData) {
    LevelManager& manager = Manager();
    auto* given = Engine::AssetDatabase::Load<LevelData>("LevelC");
    // Start and progress are null here, so a load must cope with missing callbacks.
    manager.LoadLevel(
        given, nullptr, nullptr, [&] { calls.push_back("finish"); }, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish"}));
    EXPECT_EQ(IdOf(manager.ActiveLevelData()), "C");
    EXPECT_NE(manager.ActiveLevelData(), given);
    // Data handed over directly has no place in the sequence, and the entry says so with -1.
    EXPECT_EQ(manager.LoadingLevelsInfo().back()._index, -1);
    EXPECT_NE(manager.GetActiveLevel<LevelSamples::OtherCourse>(), nullptr);
}

TEST_F(LevelManagerTest, ASecondLevelManagerInTheSceneGoesWithItsObject) {
    const Engine::SceneId scene = runtime->CreateScene("Main");
    const Engine::Json manager = {{"name", "LevelManager"},
                                  {"components", {{{"type", "VantorTools::LevelManager::LevelManager"}}}}};
    // A copy of the first object under another name, so that the test can tell which of the two
    // was removed.
    Engine::Json second = manager;
    second["name"] = "SecondLevelManager";
    Engine::SceneFile::Load({{"objects", {manager, second}}}, "Main.scene.json", scene);
    Steps(1);
    EXPECT_EQ(runtime->FindObject("SecondLevelManager"), nullptr);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->Owner().Name(), "LevelManager");
    EXPECT_EQ(LevelManager::Instance()->Owner().Scene(), scene) << "it does not survive scene loads";
}

TEST_F(LevelManagerTest, TheLoopingSequencePlaysEveryLevelOnceThenLoopsFromTheResetIndex) {
    const auto* sequence = Engine::AssetDatabase::Load<LevelSequenceByLoop>("Sequence");
    ASSERT_NE(sequence, nullptr);
    // Four levels A B C S, reset index 1: 0-3 give A B C S, then B C S again and again.
    const std::vector<std::pair<std::string, int>> expected = {{"A", 0}, {"B", 0}, {"C", 0}, {"S", 0}, {"B", 1},
                                                               {"C", 1}, {"S", 1}, {"B", 2}, {"C", 2}, {"S", 2}};
    // Past the first pass the position is (index - 4) mod 3 + 1 and the loop count (index - 4) / 3
    // + 1. Index 8 gives position 4 mod 3 + 1 = 2, which is C, and loop 4 / 3 + 1 = 2.
    for (int index = 0; index < static_cast<int>(expected.size()); ++index) {
        EXPECT_EQ(IdOf(sequence->GetLevel(index)), expected[static_cast<std::size_t>(index)].first) << index;
        EXPECT_EQ(sequence->GetNBLoop(index), expected[static_cast<std::size_t>(index)].second) << index;
    }
    EXPECT_EQ(sequence->GetLevel(-1), nullptr);
    // The last index of the four levels, not their number and not a limit for GetLevel, which
    // answered index 9 above.
    EXPECT_EQ(sequence->MaxIndex(), 3);
}

}  // namespace
