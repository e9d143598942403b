/*
 * Draws every value from one 64-bit state held as a service of the current runtime. Next advances
 * that state by a fixed step and scrambles a copy for the result, so saving and restoring the
 * state resumes the sequence exactly. A replay also needs the same draws in the same order, as all
 * callers share it.
 */
#include "engine/Core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Runtime.h"
#include "engine/Math/Mathf.h"

namespace Engine {

namespace {
struct RandomState final : RuntimeService {
    std::uint64_t state = 0x853c49e6748fea9bULL;
};

std::uint64_t& Generator() { return Runtime::Current().Service<RandomState>().state; }
}  // namespace

void Random::InitState(std::uint64_t seed) {
    Generator() = seed ^ 0x9e3779b97f4a7c15ULL;
    Next();
}

std::uint64_t Random::State() { return Generator(); }
void Random::SetState(std::uint64_t state) { Generator() = state; }

// splitmix64: small, fast, and good enough for gameplay.
std::uint64_t Random::Next() {
    std::uint64_t z = (Generator() += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the sequence does not move.
    if (maxExclusive <= min) return min;
    // Widened first, since the span of two ints can overflow an int. Range(-3, 4) has span 7,
    // remainders 0..6 and results -3..3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Value() * 2.0f * Mathf::PI;
    // Area grows with the square of the radius, so the root keeps points evenly spread: a draw of
    // 0.25 gives radius 0.5.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The cube root does the same for volume.
Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace Engine
