/*
 * Checks how three kinds of level sequence turn an index into a level: a plain loop, a loop with a
 * hub for negative indices, and loops made of shuffled steps. Each test writes its sequence as a
 * JSON asset, loads it through the asset database and compares the identifiers of the levels it
 * returns. Nothing is loaded into a scene, so the level assets need little more than a type and an
 * identifier. The step tests take a fixed seed, and where the shuffled order matters they ask the
 * step itself or sort the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndHub.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndStep.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevelData.h"
#include "engine/Assets/AssetDatabase.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using namespace VantorTools::LevelManager;

// Levels L0..L9 (template levels) and S0..S2 (scene levels), and sequences written as asset files.
class SequenceFixture : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::filesystem::create_directories(assets / "data");
        for (int i = 0; i < 10; ++i) {
            Write("L" + std::to_string(i),
                  R"({"type": "VantorTools::LevelManager::TemplateLevelData", "fields": {"m_id": "L)" +
                      std::to_string(i) + R"("}})");
        }
        // Scene levels are a different class from the template levels above, which gives
        // GetSceneLevelsData something to pick out and something to leave aside.
        for (int i = 0; i < 3; ++i) {
            Write("S" + std::to_string(i),
                  R"({"type": "VantorTools::LevelManager::SceneLevelData", "fields": {"m_id": "S)" + std::to_string(i) +
                      R"("}})");
        }
        Engine::AssetDatabase::SetRoot(assets.Path().string());
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets / "data" / (name + ".asset.json")) << text;
    }
    // Builds a JSON array of asset references. The list starts as "[" with size 1, so the
    // separator is added from the second name on: L0 and S0 give [{"asset": "L0"}, {"asset":
    // "S0"}], and no names give [].
    static std::string Refs(const std::vector<std::string>& names) {
        std::string list = "[";
        for (const std::string& name : names)
            list += std::string(list.size() > 1 ? ", " : "") + R"({"asset": ")" + name + "\"}";
        return list + "]";
    }
    // The name is both the file name and the key for loading, so two sequences in one test need
    // different names. The fields text must be a complete JSON object, and T must fit the type
    // name, or the load gives null and the expectation fails. The file is written after SetUp has
    // set the asset root.
    template <typename T>
    const T& Sequence(const std::string& name, const std::string& type, const std::string& fields) {
        Write(name, R"({"type": "VantorTools::LevelManager::)" + type + R"(", "fields": )" + fields + "}");
        const T* sequence = Engine::AssetDatabase::Load<T>(name);
        EXPECT_NE(sequence, nullptr) << name;
        return *sequence;
    }
    static std::string Id(const LevelData* level) { return level ? level->Id() : "none"; }

    Testing::TempFolder assets;
};

std::vector<std::string> TenLevels() {
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back("L" + std::to_string(i));
    return names;
}

TEST_F(SequenceFixture, LoopPlaysEveryLevelOnceThenLoopsFromTheResetIndex) {
    const auto& sequence = Sequence<LevelSequenceByLoop>(
        "Loop", "LevelSequenceByLoop", R"({"m_levelsData": )" + Refs(TenLevels()) + R"(, "m_resetIndex": 3})");
    struct Case {
        int index;
        const char* level;
        int loops;
    };
    // Ten levels with reset index 3 leave a loop of 10 - 3 = 7. Index 16 is 6 past the restart at
    // 10, so it gives L9, the end of loop 1; index 17 starts loop 2 at L3, and 24 = 10 + 2 * 7
    // starts loop 3.
    const Case cases[] = {{0, "L0", 0},  {9, "L9", 0},  {10, "L3", 1}, {16, "L9", 1},
                          {17, "L3", 2}, {23, "L9", 2}, {24, "L3", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Id(sequence.GetLevel(c.index)), c.level) << c.index;
        EXPECT_EQ(sequence.GetNBLoop(c.index), c.loops) << c.index;
    }
    // Without a hub there is nothing to answer a negative index with.
    EXPECT_EQ(sequence.GetLevel(-1), nullptr);
}

TEST_F(SequenceFixture, LoopEdgeShapes) {
    const auto& single = Sequence<LevelSequenceByLoop>(
        "One", "LevelSequenceByLoop", R"({"m_levelsData": )" + Refs({"L4"}) + R"(, "m_resetIndex": 0})");
    // The loop is one level long, so each further index starts a new loop and the loop count
    // equals the index.
    for (int i : {0, 1, 5, 40}) {
        EXPECT_EQ(Id(single.GetLevel(i)), "L4");
        EXPECT_EQ(single.GetNBLoop(i), i);
    }
    const auto& fromStart = Sequence<LevelSequenceByLoop>(
        "Zero", "LevelSequenceByLoop", R"({"m_levelsData": )" + Refs(TenLevels()) + R"(, "m_resetIndex": 0})");
    // Reset index 0 repeats the full list, so index 10 is the first level again, in loop 1.
    EXPECT_EQ(Id(fromStart.GetLevel(10)), "L0");
    EXPECT_EQ(fromStart.GetNBLoop(10), 1);
}

TEST_F(SequenceFixture, HubAnswersNegativeIndices) {
    const auto& sequence = Sequence<LevelSequenceByLoopAndHub>(
        "Hub", "LevelSequenceByLoopAndHub",
        R"({"m_hubData": {"asset": "S2"}, "m_levelsData": )" + Refs({"L0", "S0", "L1"}) + R"(, "m_resetIndex": 1})");
    EXPECT_EQ(Id(sequence.GetLevel(-1)), "S2");
    EXPECT_EQ(Id(sequence.GetLevel(-30)), "S2");
    // Index 3 is the first past the three levels and restarts at position 1, which is S0; index 4
    // follows with L1. The hub takes no part in the loop.
    EXPECT_EQ(Id(sequence.GetLevel(3)), "S0");
    EXPECT_EQ(Id(sequence.GetLevel(4)), "L1");
    std::vector<std::string> scenes;
    // L0 and L1 are template levels and drop out. The hub is a scene level and comes after those
    // of the list.
    for (const SceneLevelData* level : sequence.GetSceneLevelsData()) scenes.push_back(level->Id());
    EXPECT_EQ(scenes, (std::vector<std::string>{"S0", "S2"}));
}

TEST_F(SequenceFixture, ShuffleOrderedKeepsTheFirstAndIsReproducible) {
    EXPECT_EQ(LevelSequenceByLoopAndStep::ShuffleOrdered(std::vector<int>{7}, 3), std::vector<int>{7});
    // The first element keeps its place, so a list of two has nothing left to shuffle, whatever
    // the seed.
    for (int seed : {0, 1, 99}) {
        EXPECT_EQ(LevelSequenceByLoopAndStep::ShuffleOrdered(std::vector<int>{1, 2}, seed), (std::vector<int>{1, 2}));
    }
    const std::vector<int> list{0, 1, 2, 3, 4, 5};
    // A single seed may happen to give the original order. The test therefore asks only that at
    // least one of twenty seeds changes it.
    bool someOrderDiffers = false;
    for (int seed = 0; seed < 20; ++seed) {
        const auto order = LevelSequenceByLoopAndStep::ShuffleOrdered(list, seed);
        EXPECT_EQ(order, LevelSequenceByLoopAndStep::ShuffleOrdered(list, seed));
        EXPECT_EQ(order.front(), 0);
        // Sorting a copy and comparing it with the input shows that the shuffle lost and doubled
        // nothing.
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, list);
        someOrderDiffers = someOrderDiffers || order != list;
    }
    EXPECT_TRUE(someOrderDiffers);
}

TEST_F(SequenceFixture, LoopsAndStepsWalkShuffledStepsAndCacheAnswers) {
    // One loop from index 5: step 0 is a single level, step 1 three levels.
    const auto& sequence = Sequence<LevelSequenceByLoopAndStep>(
        "Steps", "LevelSequenceByLoopAndStep",
        R"({"m_seed": 11, "m_loops": [{"m_levelMin": 5, "m_steps": [{"m_levels": )" + Refs({"L0"}) +
            R"(}, {"m_levels": )" + Refs({"S0", "S1", "L2"}) + "}]}]}");
    const auto& loop = sequence.Loops().front();
    EXPECT_EQ(Id(sequence.GetLevel(5)), "L0");
    // The expected level is asked of the step with the same index and seed, since the test does
    // not fix what the shuffled order is.
    EXPECT_EQ(Id(sequence.GetLevel(6)), Id(loop.GetStep(1)->GetLevel(6, 11)));

    const LevelData* first = sequence.GetLevel(8);
    EXPECT_EQ(sequence.GetLevel(8), first) << "the cached object";
    // Equal pointers alone would not prove a cache, because the levels are shared assets.
    // CachedLevel shows that the answer was kept.
    EXPECT_EQ(sequence.CachedLevel(), first);

    // Index 0 lies below the loop: raised by whole step passes to 6.
    EXPECT_EQ(sequence.GetLevel(0), loop.GetStep(1)->GetLevel(6, 11));

    // Within one pass of a step each of its levels comes once.
    std::vector<std::string> pass;
    // Indices 3, 4 and 5 make up the second pass of a step with three levels. They go to the step
    // directly, so the loop's minimum plays no part.
    for (int i : {3, 4, 5}) pass.push_back(Id(loop.GetStep(1)->GetLevel(i, 11)));
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (std::vector<std::string>{"L2", "S0", "S1"}));

    std::vector<std::string> scenes;
    for (const SceneLevelData* level : sequence.GetSceneLevelsData()) scenes.push_back(level->Id());
    EXPECT_EQ(scenes, (std::vector<std::string>{"S0", "S1"}));
}

TEST_F(SequenceFixture, NoLoopGivesTheDefaultLevel) {
    const auto& sequence = Sequence<LevelSequenceByLoopAndStep>("Empty", "LevelSequenceByLoopAndStep",
                                                                R"({"m_defaultlevel": {"asset": "L7"}})");
    EXPECT_EQ(Id(sequence.GetLevel(3)), "L7");
    // The default level is returned without being put into the cache.
    EXPECT_EQ(sequence.CachedLevel(), nullptr);
}

}  // namespace
