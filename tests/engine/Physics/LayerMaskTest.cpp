/*
 * Checks the layer bit mask: building it, combining it, and how it treats layer numbers outside
 * 0..31.
 */
#include "engine/Physics/LayerMask.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LayerMaskTest, HoldsExactlyItsLayers) {
    // Layer 8 is added and taken out again, leaving bits 3 and 31. Being constexpr, the chain must
    // also work at compile time.
    constexpr LayerMask mask = LayerMask::FromLayer(3).With(31).With(8).Without(8);
    EXPECT_EQ(mask.value, (1u << 3) | (1u << 31));
    // The loop runs one past each end, since a shift by -1 or 32 is undefined in C++ and must not
    // be reached.
    for (int layer = -1; layer <= 32; ++layer) {
        EXPECT_EQ(mask.Contains(layer), layer == 3 || layer == 31) << "layer " << layer;
    }
    EXPECT_EQ(mask | LayerMask::FromLayer(0), LayerMask{mask.value | 1u});
    EXPECT_EQ(mask & LayerMask::FromLayer(3), LayerMask::FromLayer(3));
    EXPECT_FALSE((~mask).Contains(3));
    EXPECT_TRUE((~mask).Contains(4));
}

TEST(LayerMaskTest, OutOfRangeLayersAreLeftOutRatherThanWrapped) {
    EXPECT_TRUE(LayerMask::FromLayer(32).IsEmpty());
    EXPECT_TRUE(LayerMask::FromLayer(-1).IsEmpty());
    EXPECT_EQ(LayerMask::Everything().Without(40), LayerMask::Everything());
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

TEST(LayerMaskTest, DefaultRaycastLayersAreAllButIgnoreRaycast) {
    constexpr LayerMask mask = LayerMask::DefaultRaycastLayers();
    EXPECT_FALSE(mask.Contains(LayerMask::IgnoreRaycastLayer));
    // Adding the one layer back gives the full mask, so no other layer is missing.
    EXPECT_EQ(mask.With(LayerMask::IgnoreRaycastLayer), LayerMask::Everything());
}

}  // namespace
}  // namespace Engine
