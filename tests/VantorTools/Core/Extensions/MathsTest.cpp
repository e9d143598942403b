/*
 * Pins the edge cases of the small maths helpers: layer bits, whole-number division, clamped
 * interpolation, component swizzles and comparing rotations by angle. The helpers are static
 * calls, so each test stands alone without a runtime.
 */
#include <gtest/gtest.h>

#include "VantorTools/Core/Extensions/LayerMaskX.h"
#include "VantorTools/Core/Extensions/MathX.h"
#include "VantorTools/Core/Extensions/QuaternionX.h"
#include "VantorTools/Core/Extensions/VectorX.h"
#include "engine/Core/Log.h"
#include "engine/Math/Quaternion.h"

namespace {

using namespace VantorTools::Core::Extensions;

TEST(MathsTest, LayerMaskContains) {
    EXPECT_TRUE(LayerMaskX::Contains(0b101, 2));
    EXPECT_FALSE(LayerMaskX::Contains(0b101, 1));
    // Layer 31 is the sign bit of the mask, so a negative mask is valid input.
    EXPECT_TRUE(LayerMaskX::Contains(static_cast<std::int32_t>(0x80000000u), 31));
    // All bits are set, yet layer 32 is out of range; shifting a 32-bit value that far would be
    // undefined.
    EXPECT_FALSE(LayerMaskX::Contains(-1, 32));
}

TEST(MathsTest, IntegerDivisionAndGcd) {
    int r = 0;
    // Rounds towards zero, so the remainder takes the sign of the dividend: -3 * 2 + -1 = -7.
    EXPECT_EQ(MathX::EuclidianDivision(-7, 2, r), -3);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(MathX::PGCD(12, 18), 6);
    EXPECT_EQ(MathX::PGCD(17, 5), 1);
    Engine::LogCapture log;
    // A zero operand gives 0 and not the other number, as the usual definition would; this and the
    // division by zero below are both logged.
    EXPECT_EQ(MathX::PGCD(0, 5), 0);
    EXPECT_EQ(MathX::EuclidianDivision(5, 0, r), 0);
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(MathsTest, RemapAndLerpClamp) {
    EXPECT_FLOAT_EQ(MathX::Remap(15.0f, 10.0f, 20.0f, 0.0f, 100.0f), 50.0f);
    // 30 lies past the input range and would map to 200, but is held at the output's end of 100.
    EXPECT_FLOAT_EQ(MathX::Remap(30.0f, 10.0f, 20.0f, 0.0f, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ(VectorX::Lerp({2.0f, 4.0f}, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(VectorX::Lerp({2.0f, 4.0f}, 0.25f), 2.5f);
}

TEST(MathsTest, SwizzlesPlaceComponentsAsNamed) {
    const Engine::Vector2 v{1.0f, 2.0f};
    // The letters name where x and y go, in that order: YX puts x into y and y into x, and the
    // axis not named becomes 0.
    EXPECT_EQ(VectorX::ToVector3YX(v), Engine::Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(VectorX::ToVector3ZX(v), Engine::Vector3(2.0f, 0.0f, 1.0f));
    EXPECT_EQ(VectorX::ToVector3ZY(v), Engine::Vector3(0.0f, 2.0f, 1.0f));
    EXPECT_EQ(VectorX::ToVector2XZ({1.0f, 2.0f, 3.0f}), Engine::Vector2(1.0f, 3.0f));
}

TEST(MathsTest, QuaternionsEqualWithinAngle) {
    const Engine::Quaternion a = Engine::Quaternions::Euler(0.0f, 10.0f, 0.0f);
    const Engine::Quaternion b = Engine::Quaternions::Euler(0.0f, 14.0f, 0.0f);
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, b, 5.0f));
    EXPECT_FALSE(QuaternionX::IsEqualTo(a, b, 3.0f));
    // The bound is inclusive: equal rotations pass even with a tolerance of zero.
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, a, 0.0f));
}

}  // namespace
