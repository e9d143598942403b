/*
 * Checks how the static NavMesh registry adds, samples and removes data, using two copies of one
 * course at heights 0 and 2.5. The data is built once for the suite and shared through static
 * pointers, while each test has its own Runtime and starts with nothing registered. Tests add the
 * shared data, keep the handles, and tell from the sampled height which copy answered.
 */
#include <gtest/gtest.h>

#include "engine/Core/Runtime.h"
#include "engine/Navigation/NavMesh.h"
#include "tests/engine/Navigation/CourseSources.h"

using namespace Engine;
using Testing::BuildOrNull;
using Testing::CourseSources;
using Testing::WithRadius;

namespace {

class NavMeshTest : public ::testing::Test {
protected:
    // Building once keeps the tests from repeating the work. A failed build leaves a null pointer
    // here, so tests that use the data assert both pointers first.
    static void SetUpTestSuite() {
        s_low = BuildOrNull(CourseSources(2), WithRadius(0.0f));               // tops at y = 0, x 0..20
        s_high = BuildOrNull(CourseSources(2, 0.0f, 2.5f), WithRadius(0.0f));  // the same at y = 2.5
    }
    static void TearDownTestSuite() {
        s_low.reset();
        s_high.reset();
    }
    Runtime runtime;  // holds the navigation system

    // Returns -100 when nothing is in reach, far from both floor heights, so a missed sample fails
    // the comparison instead of reading an empty optional.
    static float SampledHeight(const Vector3& point) {
        const auto hit = NavMesh::SamplePosition(point, 4.0f);
        return hit ? hit->position.y : -100.0f;
    }

    static inline std::shared_ptr<NavMeshData> s_low;
    static inline std::shared_ptr<NavMeshData> s_high;
};

TEST_F(NavMeshTest, SamplesTheNearestOverAllAddedData) {
    ASSERT_TRUE(s_low && s_high);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, 4.0f).has_value());

    const NavMeshDataHandle low = NavMesh::AddData(s_low);
    const NavMeshDataHandle high = NavMesh::AddData(s_high);
    EXPECT_TRUE(low.IsValid());
    EXPECT_TRUE(high.IsValid());
    EXPECT_NE(low, high);
    EXPECT_EQ(NavMesh::DataCount(), 2u);
    // From y = 1 the floors are 1.0 and 1.5 away, so the lower wins; from y = 1.5 the distances
    // swap and the upper wins.
    EXPECT_NEAR(SampledHeight({5, 1.0f, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(SampledHeight({5, 1.5f, 0}), 2.5f, 1e-3f);
    const auto hit = NavMesh::SamplePosition({5, 2.0f, 0}, 4.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
}

TEST_F(NavMeshTest, RemovedDataIsNoLongerSampled) {
    ASSERT_TRUE(s_low && s_high);
    const NavMeshDataHandle low = NavMesh::AddData(s_low);
    const NavMeshDataHandle high = NavMesh::AddData(s_high);

    EXPECT_TRUE(NavMesh::RemoveData(high));
    EXPECT_FALSE(NavMesh::RemoveData(high));
    EXPECT_EQ(NavMesh::DataCount(), 1u);
    // The upper floor was nearer to this point; with it gone the lower one, 2 away and inside the
    // reach of 4, answers.
    EXPECT_NEAR(SampledHeight({5, 2.0f, 0}), 0.0f, 1e-3f);

    // Handles are not reused: re-adding gives a new one and the old one stays dead.
    const NavMeshDataHandle again = NavMesh::AddData(s_high);
    EXPECT_NE(again, high);
    EXPECT_FALSE(NavMesh::RemoveData(high));
    EXPECT_NEAR(SampledHeight({5, 2.0f, 0}), 2.5f, 1e-3f);

    NavMesh::RemoveAllData();
    EXPECT_EQ(NavMesh::DataCount(), 0u);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, 4.0f).has_value());
    // This handle was never removed by itself, so the failure shows that RemoveAllData ends
    // outstanding handles too.
    EXPECT_FALSE(NavMesh::RemoveData(low));
}

TEST_F(NavMeshTest, IgnoresNullDataAndInvalidHandles) {
    EXPECT_FALSE(NavMesh::AddData(nullptr).IsValid());
    EXPECT_EQ(NavMesh::DataCount(), 0u);
    EXPECT_FALSE(NavMesh::RemoveData(NavMeshDataHandle{}));
}

}  // namespace
