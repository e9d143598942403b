#pragma once
// A keyframed curve: cubic Hermite segments between keys, shaped by each key's in and out tangents (slope,
// value per unit of time). Menu transitions and tweens evaluate it over their progress. A curve without keys
// is "no curve" (HasKeys() false) and evaluates to 0. In files:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...], "preWrapMode": "Clamp"}
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// Outside its keys a curve holds the end value, repeats, or goes back and forth.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (t0, v0) to (t1, v1): straight, and eased in and out (flat tangents).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    bool HasKeys() const { return !m_keys.empty(); }
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return static_cast<int>(m_keys.size()); }
    // Keeps the keys in time order; returns the new key's index.
    int AddKey(const Keyframe& key);
    void SetKeys(std::vector<Keyframe> keys);
    float StartTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    WrapMode PreWrapMode() const { return m_preWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_preWrapMode = mode; }
    WrapMode PostWrapMode() const { return m_postWrapMode; }
    void SetPostWrapMode(WrapMode mode) { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    template <typename>
    friend struct TypeRegistrar;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::Clamp;
    WrapMode m_postWrapMode = WrapMode::Clamp;
};

}  // namespace Engine
