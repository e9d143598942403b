/*
 * Checks SlabIndex, which finds the boxes overlapping a query box, against a plain loop over all
 * boxes. Boxes are added with an item number and a tag, Build makes them ready for queries, and
 * VisitOverlapping reports the matches. Later a box may be moved in place; when Move returns
 * false, the caller has to clear, add everything again and build. The tests keep their own list of
 * boxes, whose positions in the list serve as item numbers.
 */
#include "engine/Physics/SlabIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Placed {
    Vector3 min;
    Vector3 max;
};

// Closed intervals: boxes that only touch overlap, and a box of no size can be found. With a NaN
// bound a comparison is false, so nothing overlaps.
bool Overlap(const Placed& a, const Vector3& min, const Vector3& max) {
    return a.min.x <= max.x && min.x <= a.max.x && a.min.y <= max.y && min.y <= a.max.y && a.min.z <= max.z &&
           min.z <= a.max.z;
}

// Sorts the items because the visiting order is not part of the contract, but keeps duplicates, so
// a box visited twice fails the comparison. Every box must be added with a tag of three times its
// item.
std::vector<std::uint32_t> Found(const SlabIndex& index, const Vector3& min, const Vector3& max) {
    std::vector<std::uint32_t> found;
    index.VisitOverlapping(min, max, [&](std::uint32_t item, std::uint32_t tag) {
        EXPECT_EQ(tag, item * 3) << "the tag travels with its box";
        found.push_back(item);
    });
    std::sort(found.begin(), found.end());
    return found;
}

// Every box once, none missed: a long course of small boxes along one axis, a few spanning many slabs, one under
// the whole course, one flat, one infinite; queries small, long, outside, everywhere and not a number.
TEST(SlabIndexTest, FindsEveryOverlappingBoxOnceOnAnyLongAxis) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int axis = 0; axis < 3; ++axis) {
        std::mt19937 random(5u + static_cast<unsigned>(axis));
        auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
        // Along `axis`: 0 to 300; across: -5 to 5.
        auto place = [&](float along, float across, float up) {
            // The other two coordinates wrap around: with axis 2, across goes to x and up to y.
            Vector3 v;
            v[axis] = along;
            v[(axis + 1) % 3] = across;
            v[(axis + 2) % 3] = up;
            return v;
        };
        std::vector<Placed> boxes;
        for (int i = 0; i < 600; ++i) {
            const Vector3 at = place(uniform(0, 300), uniform(-5, 5), uniform(0, 2));
            // Every fiftieth box, 12 of the 600, is 10 to 40 long; the rest are at most 2.5.
            const float length = i % 50 == 0 ? uniform(10, 40) : uniform(0.2f, 2.5f);
            const Vector3 half = place(length / 2, uniform(0.1f, 1), uniform(0.1f, 1));
            boxes.push_back({at - half, at + half});
        }
        boxes.push_back({place(0, -5, -1), place(300, 5, 0)});    // the ground
        boxes.push_back({place(20, 0, 0), place(20, 0, 0)});      // a point
        boxes.push_back({place(-inf, -1, 0), place(inf, 1, 1)});  // endless

        SlabIndex index;
        // Items ascend with the list, so the expected vectors below come out already sorted.
        for (std::uint32_t i = 0; i < boxes.size(); ++i) index.Add(boxes[i].min, boxes[i].max, i, i * 3);
        index.Build();

        // The third query lies past the ground's end at 300 but must still find the endless box.
        // The last runs below everything, as no box reaches lower than -1, and must find nothing.
        std::vector<std::pair<Vector3, Vector3>> queries = {
            {place(19, -1, -1), place(21, 1, 1)},        {place(-50, -10, -10), place(400, 10, 10)},
            {place(301, -1, 0.5f), place(305, 1, 0.6f)}, {place(-inf, -inf, -inf), place(inf, inf, inf)},
            {place(100, -2, -3), place(100, 2, -2)},
        };
        for (int i = 0; i < 200; ++i) {
            // Centres go 5 beyond either end of the course.
            const Vector3 at = place(uniform(-5, 305), uniform(-6, 6), uniform(-1, 3));
            const Vector3 half = place(uniform(0, 3), uniform(0, 3), uniform(0, 3));
            queries.emplace_back(at - half, at + half);
        }
        for (const auto& [min, max] : queries) {
            std::vector<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < boxes.size(); ++i) {
                if (Overlap(boxes[i], min, max)) expected.push_back(i);
            }
            EXPECT_EQ(Found(index, min, max), expected) << "axis " << axis << " query at " << min[axis];
        }
        // Even the endless box must not match a query whose position is not a number.
        EXPECT_TRUE(Found(index, place(nan, 0, 0), place(nan, 1, 1)).empty());
    }
}

// Moves in place where a box keeps to its slabs; elsewhere it refuses and the index is built again.
TEST(SlabIndexTest, MovedBoxesAreFoundWhereTheyAreOrAskForARebuild) {
    std::mt19937 random(3u);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    std::vector<Placed> boxes;
    SlabIndex index;
    // Clear comes first, or the old boxes would remain beside the new ones.
    auto rebuild = [&] {
        index.Clear();
        for (std::uint32_t i = 0; i < boxes.size(); ++i) index.Add(boxes[i].min, boxes[i].max, i, i * 3);
        index.Build();
    };
    for (int i = 0; i < 300; ++i) {
        const Vector3 at(uniform(0, 200), uniform(0, 2), uniform(-5, 5));
        boxes.push_back({at - Vector3(0.5f), at + Vector3(0.5f)});
    }
    // The ground runs the whole length, so it tests a box that spans many slabs as it moves.
    boxes.push_back({{0, -1, -5}, {200, 0, 5}});
    rebuild();
    int moved = 0;
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        const auto item = static_cast<std::uint32_t>(random() % boxes.size());
        // One round in four shifts by up to 20 along x, the long axis; the others by at most 0.05,
        // which usually leaves a box in its slabs.
        const float along = round % 4 == 0 ? uniform(-20, 20) : uniform(-0.05f, 0.05f);
        const Vector3 shift(along, uniform(-1, 1), uniform(-1, 1));
        const Placed before = boxes[item];
        // Updated before Move is tried, so that a rebuild after a refusal already uses the new
        // place.
        boxes[item] = {before.min + shift, before.max + shift};
        if (index.Move(item, boxes[item].min, boxes[item].max)) {
            ++moved;
        } else {
            ++refused;
            rebuild();
        }
        const Vector3 at(uniform(0, 200), uniform(0, 2), uniform(-5, 5));
        const Vector3 reach(uniform(0, 4));
        // Where the moved box was, where it is, and anywhere.
        for (const auto& [min, max] : {std::pair(before.min, before.max), std::pair(boxes[item].min, boxes[item].max),
                                       std::pair(at - reach, at + reach)}) {
            std::vector<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < boxes.size(); ++i) {
                if (Overlap(boxes[i], min, max)) expected.push_back(i);
            }
            ASSERT_EQ(Found(index, min, max), expected) << "round " << round;
        }
    }
    // Both outcomes must occur often enough, or one path would go unchecked.
    EXPECT_GT(moved, 50);
    EXPECT_GT(refused, 10) << "the ground and long moves";
}

TEST(SlabIndexTest, EmptyAndRebuiltIndexesForgetWhatTheyHeld) {
    SlabIndex index;
    // Building with no boxes is allowed, and queries then find nothing.
    index.Build();
    EXPECT_TRUE(Found(index, Vector3(-1e9f), Vector3(1e9f)).empty());
    // Items are the caller's own numbers and need not start at 0; the tags 3 and 6 satisfy the
    // check in Found.
    index.Add({0, 0, 0}, {1, 1, 1}, 1, 3);
    index.Add({5, 0, 0}, {6, 1, 1}, 2, 6);
    index.Build();
    EXPECT_EQ(Found(index, Vector3(-1), Vector3(10)), (std::vector<std::uint32_t>{1, 2}));
    index.Clear();
    index.Add({5, 0, 0}, {6, 1, 1}, 2, 6);
    index.Build();
    // Item 1 would show up here if Clear or the second Build had kept it.
    EXPECT_EQ(Found(index, Vector3(-1), Vector3(10)), (std::vector<std::uint32_t>{2}));
}

}  // namespace
}  // namespace Engine
