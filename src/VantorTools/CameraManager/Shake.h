#pragma once
// A procedural camera shake: noise on position and rotation under an amplitude envelope (constant, ease in,
// ease out, ease in and out), looping or for a fixed duration. The camera manager runs copies and multiplies
// their matrices into the rendering camera's view after every frame. Times are game time.
#include <memory>
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::CameraManager {

class Shake : public Engine::Asset {
    ENGINE_REFLECTABLE();

public:
    static constexpr float TRANSITION_DURATION = 1.0f;  // fade-in of a loop, fade-out of a stop
    static constexpr float SEED_RANGE = 1000.0f;

    enum class SmoothTypes { Constant = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    enum class NoiseTypes { Perlin = 0, Sin = 1 };

    // A looping shake.
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, const Engine::Vector3& moveExtent,
                                         const Engine::Vector3& rotateExtent, float speed);
    // A one-shot shake of `duration` seconds.
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, const Engine::Vector3& moveExtent,
                                         const Engine::Vector3& rotateExtent, float speed, float duration);

    // Starts a copy through the camera manager and returns it (the object to Stop later); none without a
    // manager or when the shake cannot be played.
    Shake* Play() const;
    // Called by the manager on the running copy: start time, seeds, and a loop's envelope.
    void Initialize();
    // Fades the shake out over 1 s (ends it at the next composition when `immediate`); a one-shot shake of at
    // most 1 s is left to finish by itself.
    void Stop(bool immediate);
    Engine::Matrix4x4 ComputeMatrix() const;
    bool IsDone() const;
    // The noise amplitudes now: the extents under the envelope.
    Engine::Vector3 MoveAmplitude() const { return AdjustExtents(moveExtent, smooth); }
    Engine::Vector3 RotateAmplitude() const { return AdjustExtents(rotateExtent, smooth); }

    // A negative or NaN speed or duration, or a non-finite extent, is one error naming `name`: false.
    bool IsPlayable(const std::string& name) const;

    SmoothTypes Smooth() const { return smooth; }
    NoiseTypes Noise() const { return noise; }
    const Engine::Vector3& MoveExtent() const { return moveExtent; }
    const Engine::Vector3& RotateExtent() const { return rotateExtent; }
    float Speed() const { return speed; }
    bool Loop() const { return loop; }
    float Duration() const { return duration; }
    const Engine::Vector3& Seed() const { return seed; }
    float StartTime() const { return startTime; }

private:
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, const Engine::Vector3& moveExtent,
                                         const Engine::Vector3& rotateExtent, float speed, bool loop, float duration);
    float Progress() const;
    static float ApplyEaseOutSin(float start, float end, float value);
    Engine::Vector3 AdjustExtents(const Engine::Vector3& extents, SmoothTypes smoothType) const;
    Engine::Vector3 ApplyNoise(const Engine::Vector3& target, const Engine::Vector3& amplitude) const;

    SmoothTypes smooth = SmoothTypes::EaseOut;
    NoiseTypes noise = NoiseTypes::Perlin;
    Engine::Vector3 moveExtent{0.0f};
    Engine::Vector3 rotateExtent{0.0f};
    float speed = 0.0f;
    bool loop = false;
    float duration = 0.0f;
    Engine::Vector3 seed{0.0f};
    float startTime = 0.0f;
};

}  // namespace VantorTools::CameraManager
