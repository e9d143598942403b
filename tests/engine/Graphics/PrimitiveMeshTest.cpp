/*
 * Verifies the built-in primitive meshes and the world bounds a renderer derives from them. A
 * table gives each shape's expected extent and whether it is closed, and one loop applies the same
 * geometric checks to each row. The renderer test then places a scaled cylinder and works out its
 * box by hand before and after a turn.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Graphics/PrimitiveMesh.h"
#include "engine/Math/Quaternion.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

struct Expected {
    PrimitiveType type;
    Vector3 min;
    Vector3 max;
    // Tells whether the surface encloses a volume. The plane is open, so it has no inside to point
    // away from and is checked against the up direction instead.
    bool closed;
};

const Expected kPrimitives[] = {
    {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveType::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
};

TEST(PrimitiveMeshTest, EachMeshHasItsSizeAndFacesThatPointOutAlongTheirWinding) {
    for (const Expected& e : kPrimitives) {
        SCOPED_TRACE(static_cast<int>(e.type));
        const MeshData& mesh = PrimitiveMesh::Get(e.type);
        ASSERT_GT(mesh.TriangleCount(), 0);
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.boundsMin[axis], e.min[axis], 1e-5f);
            EXPECT_NEAR(mesh.boundsMax[axis], e.max[axis], 1e-5f);
        }
        Vector3 areaSum(0.0f);
        // Vertices are read as a plain triangle list: three in a row form one face, with no index
        // buffer between.
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const Vector3 a = mesh.vertices[i].position;
            const Vector3 b = mesh.vertices[i + 1].position;
            const Vector3 c = mesh.vertices[i + 2].position;
            const Vector3 n = mesh.vertices[i].normal;
            // The cross product points to the side from which the winding runs counter-clockwise,
            // and its length is twice the triangle's area. Summing it over the mesh gives a vector
            // that cancels only if no face is missing or flipped.
            const Vector3 wound = glm::cross(b - a, c - a);
            areaSum += wound;
            EXPECT_NEAR(Magnitude(n), 1.0f, 1e-5f);
            EXPECT_GT(glm::dot(wound, n), 0.0f) << "the winding agrees with the face normal";
            EXPECT_EQ(mesh.vertices[i + 1].normal, n) << "flat shading: one normal per face";
            if (e.closed) {
                // The corner average serves as the direction from the centre. This works because
                // these closed shapes are convex and centred on the origin.
                EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "faces point away from the centre";
            } else {
                EXPECT_EQ(n, Vectors::Up);
            }
        }
        // A closed surface's area vectors cancel out.
        if (e.closed) {
            EXPECT_LT(Magnitude(areaSum), 1e-4f);
        }
    }
}

class MeshRendererTest : public Testing::RuntimeFixture {};

TEST_F(MeshRendererTest, WorldBoundsFollowPositionScaleAndRotation) {
    auto& object = SceneObject::Create("Pillar");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(PrimitiveType::Cylinder);
    object.GetTransform().SetPosition({10.0f, 2.0f, 0.0f});
    // The cylinder's half sizes 0.5, 1, 0.5 become 1, 1, 1, so the box spans x 9 to 11 and y 1 to
    // 3.
    object.GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
    Vector3 min, max;
    renderer.GetWorldBounds(min, max);
    EXPECT_NEAR(min.x, 9.0f, 1e-5f);
    EXPECT_NEAR(max.y, 3.0f, 1e-5f);
    object.GetTransform().SetRotation(Quaternions::Euler(0.0f, 0.0f, 90.0f));  // lying along x
    // With equal half sizes the quarter turn must leave the box as it was. If the scale were
    // applied after the turn, x would reach 2 * 1 = 2 to each side, giving 8 to 12.
    renderer.GetWorldBounds(min, max);
    EXPECT_NEAR(min.x, 9.0f, 1e-5f);
    EXPECT_NEAR(max.x, 11.0f, 1e-5f);
    EXPECT_NEAR(max.y, 3.0f, 1e-5f);
    EXPECT_NEAR(max.z, 1.0f, 1e-5f);
}

}  // namespace
