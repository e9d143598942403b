/*
 * Builds navigation meshes from boxes and triangle meshes, and checks both the refusals and the
 * extent of a successful build. A build returns a result that tests as true or false, holding
 * either the mesh data or an error text. The failure table covers malformed sources, geometry that
 * leaves nothing to walk on and settings out of range. A separate test covers the bounds a source
 * reports for itself, which exist only for boxes lying along the axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Math/Quaternion.h"
#include "tests/engine/Navigation/CourseSources.h"

using namespace Engine;
using Testing::CourseSources;
using Testing::WithRadius;

namespace {

struct FailureCase {
    const char* what;
    std::vector<NavMeshSource> sources;
    NavMeshBuildSettings settings;
    // Only this fragment has to occur in the error, so the rest of the wording may change.
    const char* errorMentions;
};

// Starts from the default settings and alters them through `change`, so a case fails for the one
// field it touches. A plain function pointer suffices because the lambdas passed in capture
// nothing.
NavMeshBuildSettings Changed(void (*change)(NavMeshBuildSettings&)) {
    NavMeshBuildSettings settings;
    change(settings);
    return settings;
}

TEST(NavMeshBuilderTest, FailsWithAReasonInsteadOfBuilding) {
    const NavMeshSource floor = NavMeshSource::Box({0, -0.5f, 0}, {5, 0.5f, 5});
    // A wall, and a floor wound to face down: neither is walkable.
    const NavMeshSource wall = NavMeshSource::Mesh({{0, 0, 0}, {0, 3, 0}, {10, 3, 0}, {10, 0, 0}}, {0, 1, 2, 0, 2, 3});
    // It hangs 1.5 above the top of `floor` and reaches 1 further on each side, so no strip of the
    // floor escapes the low headroom when both are built together.
    const NavMeshSource ceiling =
        NavMeshSource::Mesh({{-6, 1.5f, -6}, {-6, 1.5f, 6}, {6, 1.5f, 6}, {6, 1.5f, -6}}, {0, 2, 1, 0, 3, 2});
    // Source numbers in errors count from 0, so "source 1" is the mesh after `floor`. The narrow
    // box is 0.6 wide, less than the 1.0 that an agent of radius 0.5 takes up. The tiny box covers
    // 0.8 x 0.8 = 0.64 and uses radius 0, so no edge is eroded and the area limit alone rejects
    // it. The course at cell size 0.001 would need 300000 x 10000 cells, more than a 32-bit int
    // can count.
    const FailureCase cases[] = {
        {"no sources", {}, {}, "no sources"},
        {"no triangles", {NavMeshSource::Mesh({{0, 0, 0}}, {})}, {}, "no triangles"},
        {"index out of range",
         {floor, NavMeshSource::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3})},
         {},
         "source 1: mesh source has an index out of range"},
        {"indices not in triples",
         {NavMeshSource::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1})},
         {},
         "multiple of 3"},
        {"vertex not finite",
         {NavMeshSource::Mesh({{0, std::nanf(""), 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2})},
         {},
         "not finite"},
        {"negative box", {NavMeshSource::Box({0, 0, 0}, {1, -1, 1})}, {}, "negative"},
        {"only a wall", {wall}, {}, "nothing walkable"},
        {"only a ceiling", {ceiling}, {}, "nothing walkable"},
        {"too steep",
         {NavMeshSource::Box({0, 0, 0}, {5, 0.5f, 5}, Quaternions::Euler(50, 0, 45))},
         Changed([](NavMeshBuildSettings& s) { s.maxSlope = 30.0f; }),
         "nothing walkable"},
        {"narrower than the agent",
         {NavMeshSource::Box({0, -0.5f, 0}, {10, 0.5f, 0.3f})},
         WithRadius(0.5f),
         "nothing walkable is left"},
        {"under a low ceiling", {floor, ceiling}, {}, "nothing walkable is left"},
        {"smaller than the min region",
         {NavMeshSource::Box({0, -0.5f, 0}, {0.4f, 0.5f, 0.4f})},
         WithRadius(0.0f),
         "min region area"},
        {"zero cell size", {floor}, Changed([](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }), "cell size"},
        {"negative radius", {floor}, WithRadius(-0.1f), "agent radius"},
        {"vertical slope limit", {floor}, Changed([](NavMeshBuildSettings& s) { s.maxSlope = 90.0f; }), "max slope"},
        {"cells too small for the area", CourseSources(30),
         Changed([](NavMeshBuildSettings& s) { s.cellSize = 0.001f; }), "too large an area"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMeshBuildResult result = NavMeshBuilder::Build(c.sources, c.settings);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.data, nullptr);
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << result.error;
    }
}

TEST(NavMeshBuilderTest, BuildsTheCourseAsOneMeshOverItsWholeLength) {
    // 30 boxes of length 10 without gaps span x from 0 to 300. Radius 0 keeps the edges from being
    // pulled in, so the bounds must match the boxes themselves.
    const NavMeshBuildResult result = NavMeshBuilder::Build(CourseSources(30), WithRadius(0.0f));
    // Stops the test here on failure, because the lines below dereference the data.
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_GE(result.data->PolygonCount(), 1);
    EXPECT_NEAR(result.data->BoundsMin().x, 0.0f, 1e-3f);
    EXPECT_NEAR(result.data->BoundsMax().x, 300.0f, 1e-3f);
    EXPECT_NEAR(result.data->BoundsMin().z, -5.0f, 1e-3f);
    EXPECT_NEAR(result.data->BoundsMax().z, 5.0f, 1e-3f);
}

TEST(NavMeshSourceTest, AxisAlignedBoundsOnlyForBoxesOnTheAxes) {
    const Vector3 half{1.0f, 2.0f, 3.0f};
    const auto plain = NavMeshSource::Box({10, 0, 0}, half).AxisAlignedBounds();
    ASSERT_TRUE(plain);
    // The corners are the centre minus and plus the half extents: 10 - 1 = 9 and 10 + 1 = 11 in x.
    EXPECT_EQ(plain->first, (Vector3{9, -2, -3}));
    EXPECT_EQ(plain->second, (Vector3{11, 2, 3}));
    // A quarter turn about y swaps the x and z extents.
    const auto turned = NavMeshSource::Box({0, 0, 0}, half, Quaternions::Euler(0, 90, 0)).AxisAlignedBounds();
    ASSERT_TRUE(turned);
    // The half extent 3 along z now lies along x; the tolerance absorbs the rounding of the
    // rotation.
    EXPECT_NEAR(turned->second.x, 3.0f, 1e-5f);
    EXPECT_NEAR(turned->second.y, 2.0f, 1e-5f);
    EXPECT_NEAR(turned->second.z, 1.0f, 1e-5f);
    // After a 30 degree turn the box no longer fills any axis-aligned box, so there is no result.
    // A triangle mesh gives none either.
    EXPECT_FALSE(NavMeshSource::Box({0, 0, 0}, half, Quaternions::Euler(0, 30, 0)).AxisAlignedBounds());
    EXPECT_FALSE(NavMeshSource::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}).AxisAlignedBounds());
}

}  // namespace
