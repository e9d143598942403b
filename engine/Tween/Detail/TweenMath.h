#pragma once
// The arithmetic a value tween needs of its type: interpolation (exact at 0 and 1, unclamped between
// so that overshooting eases overshoot), offsets for relative end values, and the change repeated by
// incremental loops. Rotations compose instead of adding: offsets are about the rotation's own axes.
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"

namespace Engine::Detail {

template <typename T>
struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        return a + (b - a) * t;
    }
    static T Add(const T& value, const T& offset) { return value + offset; }
    static T Change(const T& from, const T& to) { return to - from; }
    static T Repeat(const T& change, int times) { return change * static_cast<float>(times); }
};

template <>
struct TweenMath<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(const Color& v, const Color& o) { return {v.r + o.r, v.g + o.g, v.b + o.b, v.a + o.a}; }
    static Color Change(const Color& from, const Color& to) {
        return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
    }
    static Color Repeat(const Color& c, int times) {
        const float k = static_cast<float>(times);
        return {c.r * k, c.g * k, c.b * k, c.a * k};
    }
};

template <>
struct TweenMath<Quaternion> {
    // Spherical, the short way round, and able to run past either end.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Add(const Quaternion& value, const Quaternion& offset) { return value * offset; }
    static Quaternion Change(const Quaternion& from, const Quaternion& to) { return Quaternions::Inverse(from) * to; }
    static Quaternion Repeat(const Quaternion& change, int times);
};

}  // namespace Engine::Detail
