#pragma once
// Small integer and interval maths.
namespace VantorTools::Core::Extensions {

class MathX {
public:
    static bool Inside(float value, float min, float max) { return min <= value && value <= max; }
    // Quotient truncated toward zero; r = p - d * quotient. A zero divisor gives 0 and r = p.
    static int EuclidianDivision(int p, int d, int& r);
    // Greatest common divisor by repeated remainders; 0 when either value is 0.
    static int PGCD(int A, int B);
    // value's place between iMin and iMax, clamped to [0, 1], mapped onto [fMin, fMax].
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax);
};

}  // namespace VantorTools::Core::Extensions
