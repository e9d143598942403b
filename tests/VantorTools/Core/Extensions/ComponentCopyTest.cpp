/*
 * Exercises extension helpers on live engine objects: copying a component's fields to another
 * object, setting the edges of a rectangle and averaging the contacts of a collision. The tests
 * share only the runtime fixture and its log.
 */
#include <gtest/gtest.h>

#include "VantorTools/Core/Extensions/CollisionX.h"
#include "VantorTools/Core/Extensions/ComponentX.h"
#include "VantorTools/Core/Extensions/RectTransformX.h"
#include "VantorTools/Core/Extensions/SceneObjectX.h"
#include "engine/Physics/Collider.h"
#include "engine/UI/RectTransform.h"
#include "support/RuntimeFixture.h"

namespace {

using namespace VantorTools::Core::Extensions;
using ComponentCopyTest = Testing::RuntimeFixture;

TEST_F(ComponentCopyTest, CopyComponentCarriesTheRegisteredFieldsAndRefusesAnotherClass) {
    auto& source = Engine::SceneObject::Create("source").AddComponent<Engine::BoxCollider>();
    source.SetSize({2, 3, 4});
    source.SetTrigger(true);
    auto& target = Engine::SceneObject::Create("target");
    Engine::BoxCollider& copy = SceneObjectX::CopyComponent(target, source);
    EXPECT_EQ(copy.Size(), (Engine::Vector3{2, 3, 4}));
    EXPECT_TRUE(copy.IsTrigger());

    auto& sphere = target.AddComponent<Engine::SphereCollider>();
    // Seen as a Collider, the sphere passes for the same type as the box at compile time, so the
    // refusal must come from the class found at run time.
    Engine::Collider& asCollider = sphere;
    EXPECT_EQ(ComponentX::CopyFieldsOf<Engine::Collider>(asCollider, source), nullptr) << "not the same class";
}

TEST_F(ComponentCopyTest, RectEdgesAreInsetsFromTheAnchors) {
    auto& object = Engine::SceneObject::Create("panel");
    auto& rect = object.UseTransform<Engine::RectTransform>();
    RectTransformX::SetLeft(rect, 10);
    RectTransformX::SetRight(rect, 20);
    RectTransformX::SetTop(rect, 30);
    RectTransformX::SetBottom(rect, 40);
    // Left and bottom go into the minimum offset as they are; right and top are negated into the
    // maximum, so positive values always shrink the rectangle inwards.
    EXPECT_EQ(rect.OffsetMin(), (Engine::Vector2{10, 40}));
    EXPECT_EQ(rect.OffsetMax(), (Engine::Vector2{-20, -30}));
}

TEST_F(ComponentCopyTest, CollisionAveragesNeedAtLeastOneContact) {
    Engine::Collision collision;
    // The normals add up to (1, 1, 0) and are scaled to length one, giving 0.7071 each instead of
    // the plain mean of 0.5. The points average to (1, 0, 0).
    collision.contacts = {{{0, 0, 0}, {0, 1, 0}, 0}, {{2, 0, 0}, {1, 0, 0}, 0}};
    const Engine::Vector3 normal = CollisionX::GetAverageNormal(collision);
    EXPECT_NEAR(normal.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(normal.y, 0.70710677f, 1e-6f);
    EXPECT_EQ(CollisionX::GetAverageCenter(collision), (Engine::Vector3{1, 0, 0}));
    // With nothing to divide by, the result is the zero vector and a log message.
    EXPECT_EQ(CollisionX::GetAverageCenter(Engine::Collision{}), Engine::Vector3{0.0f});
    EXPECT_TRUE(log.Contains("without contacts"));
}

}  // namespace
