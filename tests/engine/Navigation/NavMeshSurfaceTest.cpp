/*
 * Builds strips of walkable box colliders under one root, has the surface component on that root
 * turn them into navigation data, and checks the result through the static NavMesh queries. Course
 * lays out the geometry, BuildNavMesh registers the data, and NavMesh::DataCount shows whether
 * that data comes and goes with the component.
 */
#include <gtest/gtest.h>

#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/Collider.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class NavMeshSurfaceTest : public Testing::RuntimeFixture {
protected:
    // Chunks 10 x 1 x 10 with their tops at y = 0, on the walkable layer 11, below one root.
    NavMeshSurface& Course(int chunks) {
        auto& root = SceneObject::Create("ChunkRoot");
        auto& surface = root.AddComponent<NavMeshSurface>();
        surface.SetLayers(LayerMask::FromLayer(11));
        for (int i = 0; i < chunks; ++i) {
            auto& chunk = SceneObject::Create("Chunk", &root.GetTransform());
            chunk.SetLayer(11);
            // Neighbouring chunks share an edge: chunk 1 is centred at x = 15 and covers 10..20,
            // so three chunks give one strip over x 0..30 and z -5..5.
            chunk.GetTransform().SetLocalPosition({i * 10.0f + 5.0f, -0.5f, 0});
            chunk.AddComponent<BoxCollider>().SetSize({10, 1, 10});
        }
        auto& prop = SceneObject::Create("Decor", &root.GetTransform());  // not walkable: left out
        prop.GetTransform().SetLocalPosition({5, 3, 0});
        prop.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        return surface;
    }
};

TEST_F(NavMeshSurfaceTest, BuildsFromWalkableCollidersBelowItAndLeavesWithTheSurface) {
    NavMeshSurface& surface = Course(3);
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_EQ(NavMesh::DataCount(), 1u);
    const auto onTop = NavMesh::SamplePosition({12, 0.2f, 4.9f}, 0.3f);
    ASSERT_TRUE(onTop);
    EXPECT_NEAR(onTop->position.y, 0.0f, 0.05f);
    EXPECT_NEAR(onTop->position.z, 4.9f, 0.05f) << "radius 0: the runner reaches the edge";
    // The decor box has its top at y = 4, only 0.2 below this point and so within the 0.3 reach; a
    // build that ignored the layers would find it.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 4.2f, 0}, 0.3f)) << "the decor box is not walkable";
    // The strip ends at x = 30, five units short of this point.
    EXPECT_FALSE(NavMesh::SamplePosition({35, 0, 0}, 0.3f));
    surface.BuildNavMesh();
    EXPECT_EQ(NavMesh::DataCount(), 1u) << "a rebuild replaces the surface's data";
    surface.SetEnabled(false);
    EXPECT_EQ(NavMesh::DataCount(), 0u);
    surface.SetEnabled(true);
    EXPECT_EQ(NavMesh::DataCount(), 1u);
    Destroy(surface.Owner());
    // The data is expected to be gone once a step has run after Destroy.
    Steps(1);
    EXPECT_EQ(NavMesh::DataCount(), 0u);
}

TEST_F(NavMeshSurfaceTest, NoWalkableGeometryIsAnErrorNotACrash) {
    auto& root = SceneObject::Create("Empty");
    auto& surface = root.AddComponent<NavMeshSurface>();
    EXPECT_FALSE(surface.BuildNavMesh());
    EXPECT_TRUE(log.Contains("could not be built"));
}

}  // namespace
