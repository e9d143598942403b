/*
 * Checks where a blob shadow lands and how large and strong it is, for points passed straight to
 * Place. The fixture sets the radius, the opacity and a reach of 4, and supplies three boxes given
 * by their minimum and maximum corners. Place returns an empty result when there is no shadow to
 * show, so tests assert it before reading its fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Graphics/BlobShadow.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class BlobShadowTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        shadow = &SceneObject::Create("Player").AddComponent<BlobShadow>();
        shadow->SetRadius(0.5f);
        shadow->SetOpacity(0.5f);
        shadow->SetMaxDistance(4.0f);
    }
    BlobShadow* shadow = nullptr;
    // A long floor, a step on it, and a ceiling above everything.
    std::vector<ShadowReceiver> receivers = {
        {{-10, -1, -2}, {10, 0, 2}}, {{2, 0, -2}, {4, 1, 2}}, {{-10, 9, -2}, {10, 10, 2}}};
};

TEST_F(BlobShadowTest, TheShadowFallsOnTheHighestSurfaceBelow) {
    // At height 0 the shadow has its full radius and opacity; the ceiling, starting at 9, lies
    // above the point and does not count.
    const auto onFloor = shadow->Place({0.0f, 0.0f, 0.5f}, receivers);
    ASSERT_TRUE(onFloor);
    EXPECT_EQ(onFloor->centre, Vector3(0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(onFloor->opacity, 0.5f);
    EXPECT_FLOAT_EQ(onFloor->radius, 0.5f);
    // The floor at 0 and the step's top at 1 both lie below 1.02, and the higher one wins.
    const auto onStep = shadow->Place({3.0f, 1.02f, 0.0f}, receivers);
    ASSERT_TRUE(onStep);
    EXPECT_FLOAT_EQ(onStep->centre.y, 1.0f) << "feet resting on the step";
    EXPECT_FALSE(shadow->Place({12.0f, 0.0f, 0.0f}, receivers)) << "over the edge: nothing below";
}

TEST_F(BlobShadowTest, HigherUpTheShadowShrinksAndFadesOut) {
    const auto low = shadow->Place({0.0f, 1.0f, 0.0f}, receivers);
    const auto high = shadow->Place({0.0f, 3.0f, 0.0f}, receivers);
    ASSERT_TRUE(low && high);
    EXPECT_LT(high->opacity, low->opacity);
    EXPECT_LT(high->radius, low->radius);
    // The floor is 4.5 below, past the reach of 4, so there is no shadow.
    EXPECT_FALSE(shadow->Place({0.0f, 4.5f, 0.0f}, receivers));
    shadow->SetOpacity(0.0f);
    EXPECT_FALSE(shadow->Place({0.0f, 0.0f, 0.0f}, receivers));
}

}  // namespace
