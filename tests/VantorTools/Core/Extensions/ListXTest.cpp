/*
 * Checks list helpers that shuffle, pick and edit vectors. A seed fixes the outcome of a shuffle
 * or pick, an empty list gives a logged refusal instead of a value, and the add and remove helpers
 * change the list in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VantorTools/Core/Extensions/ListX.h"
#include "engine/Core/Log.h"

namespace {

using VantorTools::Core::Extensions::ListX;

TEST(ListXTest, SeededShufflesAreReproduciblePermutations) {
    const std::vector<int> original{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> a = original, b = original, c = original;
    ListX::Shuffle(a, 42);
    ListX::Shuffle(b, 42);
    ListX::Shuffle(c, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Sorting a shuffled copy back to the original proves that no item was lost or doubled, which
    // comparing a with b cannot show.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
}

TEST(ListXTest, ShuffleRandomItemIsStablePerSeed) {
    const std::vector<int> list{10, 20, 30, 40};
    // Zero and a negative number are tried as seeds too; both must work like any other.
    for (int seed : {0, 7, 1234, -5}) {
        const auto first = ListX::ShuffleRandomItem(list, seed);
        ASSERT_TRUE(first.has_value()) << seed;
        EXPECT_EQ(ListX::ShuffleRandomItem(list, seed), first) << seed;
        EXPECT_NE(std::find(list.begin(), list.end(), *first), list.end());
    }
    EXPECT_EQ(ListX::RandomItem(list, 3), ListX::RandomItem(list, 3));
}

TEST(ListXTest, EmptyListsGiveNothingAndSaySo) {
    Engine::LogCapture log;
    const std::vector<int> empty;
    EXPECT_EQ(ListX::RandomIndex(empty), -1);
    EXPECT_FALSE(ListX::RandomItem(empty, 1).has_value());
    EXPECT_FALSE(ListX::ShuffleRandomItem(empty, 1).has_value());
    // One message for each of the three calls above: none fails silently and none reports twice.
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].message, "Can't get a random item from an empty list !");
}

TEST(ListXTest, AddAndRemoveOnlyWhenNeeded) {
    std::vector<int> list{1, 2};
    // The 2 is already there, and the second 3 is skipped because the first has just been added:
    // the check looks at the growing list.
    ListX::AddIfNotContains(list, std::vector<int>{2, 3, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // 4 is not in the list and is passed over without effect.
    ListX::RemoveIfContains(list, std::vector<int>{1, 4});
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
}

}  // namespace
