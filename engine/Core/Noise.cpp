/*
 * Computes gradient noise: the four corners of the cell around a point are hashed to gradient
 * directions, and their dot products with the offsets to the point are blended by smoothed
 * weights. The hash table is built once from a fixed seed, so equal inputs give equal values in
 * every run.
 */
#include "engine/Core/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Engine::Noise {

namespace {

// A fixed shuffle of 0..255, doubled so that lookups never wrap.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> p{};
        for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x2545F491u;
        // A Fisher-Yates shuffle: each step swaps entry i with one at 0..i, so the table stays a
        // permutation.
        for (int i = 255; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const auto j = static_cast<size_t>(state % static_cast<std::uint32_t>(i + 1));
            std::swap(p[static_cast<size_t>(i)], p[j]);
        }
        // The largest index Perlin forms is 255 + 255 + 1 = 511, the last entry of the doubled
        // table.
        for (size_t i = 0; i < 256; ++i) p[i + 256] = p[i];
        return p;
    }();
    return table;
}

// Goes from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease;
// Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Lerp(float a, float b, float t) { return a + t * (b - a); }

float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Perlin(float x, float y) {
    const auto& p = Permutation();
    // Floor, not a cast, keeps the fraction in the cell for negative input: x = -0.25 gives fx =
    // -1, xi = 255 and xf = 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto xi = static_cast<size_t>(static_cast<int>(fx) & 255);
    const auto yi = static_cast<size_t>(static_cast<int>(fy) & 255);
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = Fade(xf);
    const float v = Fade(yf);
    const std::uint8_t aa = p[p[xi] + yi];
    const std::uint8_t ab = p[p[xi] + yi + 1];
    const std::uint8_t ba = p[p[xi + 1] + yi];
    const std::uint8_t bb = p[p[xi + 1] + yi + 1];
    const float value = Lerp(Lerp(Gradient(aa, xf, yf), Gradient(ba, xf - 1, yf), u),
                             Lerp(Gradient(ab, xf, yf - 1), Gradient(bb, xf - 1, yf - 1), u), v);
    // The raw value lies in about [-1, 1]; map it to [0, 1].
    const float mapped = (value + 1.0f) * 0.5f;
    return mapped < 0.0f ? 0.0f : (mapped > 1.0f ? 1.0f : mapped);
}

}  // namespace Engine::Noise
