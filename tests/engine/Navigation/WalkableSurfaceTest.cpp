#include <gtest/gtest.h>

#include <vector>

#include "engine/Navigation/WalkableSurface.h"

using namespace Engine;

namespace {

// Two floors over x, z in 0..10: one flat at y = 0, one sloping from y = 2 at x = 0 to y = 3 at x = 10.
// Triangles face up (cross(b - a, c - a) has +y); a third one faces down and must be ignored.
std::vector<Vector3> Floors() {
    return {
        {0, 0, 0},   {0, 0, 10}, {10, 0, 10}, {0, 0, 0},  {10, 0, 10}, {10, 0, 0},  {0, 2, 0},  {0, 2, 10},
        {10, 3, 10}, {0, 2, 0},  {10, 3, 10}, {10, 3, 0}, {0, 1, 0},   {10, 1, 10}, {0, 1, 10},
    };
}

TEST(WalkableSurfaceTest, GivesTheHeightOfTheFloorNearestTheEstimate) {
    const WalkableSurface surface(Floors(), 0.5f);
    EXPECT_EQ(surface.TriangleCount(), 4u);
    const float window = 0.6f;
    EXPECT_NEAR(*surface.HeightNear(5.0f, 5.0f, 0.05f, window), 0.0f, 1e-5f);
    EXPECT_NEAR(*surface.HeightNear(5.0f, 5.0f, 2.3f, window), 2.5f, 1e-5f);
    EXPECT_NEAR(*surface.HeightNear(8.0f, 1.0f, 2.9f, window), 2.8f, 1e-5f);
    // The downward face at y = 1 is no floor: nothing within the window there.
    EXPECT_FALSE(surface.HeightNear(5.0f, 5.0f, 1.0f, window).has_value());
}

TEST(WalkableSurfaceTest, ReachesJustPastTheOutline) {
    const WalkableSurface surface(Floors(), 0.5f);
    // 0.3 beyond x = 10: the sloping floor's plane carried on; 0.8 beyond: out of reach.
    EXPECT_NEAR(*surface.HeightNear(10.3f, 5.0f, 3.0f, 0.6f), 3.03f, 1e-4f);
    EXPECT_FALSE(surface.HeightNear(10.8f, 5.0f, 3.0f, 0.6f).has_value());
    EXPECT_FALSE(surface.HeightNear(-20.0f, 5.0f, 0.0f, 0.6f).has_value());
    EXPECT_FALSE(WalkableSurface().HeightNear(0.0f, 0.0f, 0.0f, 1.0f).has_value());
}

}  // namespace
