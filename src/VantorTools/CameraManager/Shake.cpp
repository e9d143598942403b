/*
 * Turns noise into a camera offset matrix whose strength follows an envelope over time. Play hands
 * the shake to the camera manager; on the running copy Initialize must come first, as it sets the
 * start time and seeds that later calls read. ComputeMatrix scales the extents by the envelope,
 * which rests on Progress, and feeds them to ApplyNoise for position and rotation. Stop does not
 * end the shake itself: it rewrites the envelope, loop flag and start time so that IsDone turns
 * true once Progress reaches 1.
 */
#include "VantorTools/CameraManager/Shake.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "VantorTools/CameraManager/CameraManager.h"
#include "engine/Core/Log.h"
#include "engine/Core/Noise.h"
#include "engine/Core/Time.h"
#include "engine/Math/Quaternion.h"
#include "engine/Reflection/Registration.h"

#include <glm/gtc/matrix_transform.hpp>

namespace VantorTools::CameraManager {

namespace {
// Start times, progress and noise all read this one clock, so they can be compared with each
// other.
float Now() { return static_cast<float>(Engine::Time::TimeSinceStart()); }
bool IsFinite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsZero(const Engine::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}  // namespace

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, const Engine::Vector3& moveExtent,
                                     const Engine::Vector3& rotateExtent, float speed, bool loop, float duration) {
    auto shake = std::make_unique<Shake>();
    shake->smooth = smooth;
    shake->noise = noise;
    shake->moveExtent = moveExtent;
    shake->rotateExtent = rotateExtent;
    shake->speed = speed;
    shake->loop = loop;
    shake->duration = duration;
    return shake;
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, const Engine::Vector3& moveExtent,
                                     const Engine::Vector3& rotateExtent, float speed) {
    // The duration of 0 is a placeholder, since Initialize gives a loop its fade-in time.
    return Create(smooth, noise, moveExtent, rotateExtent, speed, true, 0.0f);
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, const Engine::Vector3& moveExtent,
                                     const Engine::Vector3& rotateExtent, float speed, float duration) {
    return Create(smooth, noise, moveExtent, rotateExtent, speed, false, duration);
}

Shake* Shake::Play() const {
    CameraManager* manager = CameraManager::Instance();
    if (!manager) {
        Engine::Log::Error("[CameraManager] No camera manager to play a shake");
        return nullptr;
    }
    return manager->ShakePlay(*this);
}

// Reports only the first fault found. Zero passes for both speed and duration, and the duration is
// checked for a loop too, although Initialize then replaces it. The enums are compared as integers
// because a value set from a number can lie outside the named ones.
bool Shake::IsPlayable(const std::string& name) const {
    std::string fault;
    if (!std::isfinite(speed) || speed < 0.0f) {
        fault = "a speed of " + std::to_string(speed);
    } else if (!std::isfinite(duration) || duration < 0.0f) {
        fault = "a duration of " + std::to_string(duration);
    } else if (!IsFinite(moveExtent) || !IsFinite(rotateExtent)) {
        fault = "an extent that is not a number";
    } else if (static_cast<int>(smooth) < 0 || static_cast<int>(smooth) > 3 || static_cast<int>(noise) < 0 ||
               static_cast<int>(noise) > 1) {
        fault = "an unknown smooth or noise type";
    }
    if (fault.empty()) return true;
    Engine::Log::Error("[CameraManager] The shake " + name + " has " + fault + ": it is not played");
    return false;
}

void Shake::Initialize() {
    startTime = Now();
    std::minstd_rand& random = CameraManager::ShakeRandom();
    std::uniform_real_distribution<float> range(0.0f, SEED_RANGE);
    // A separate seed per axis makes the axes read different stretches of the noise, so they do
    // not move in step.
    seed.x = range(random);
    seed.y = range(random);
    seed.z = range(random);
    if (loop) {
        // For a loop the duration is only the fade-in time. After it Progress stays at 1, which
        // EaseIn turns into the full extents.
        duration = TRANSITION_DURATION;
        // A loop fades in but never out by itself.
        if (smooth == SmoothTypes::EaseInOut) {
            smooth = SmoothTypes::EaseIn;
        } else if (smooth == SmoothTypes::EaseOut) {
            smooth = SmoothTypes::Constant;
        }
    }
}

void Shake::Stop(bool immediate) {
    if (!loop && duration <= TRANSITION_DURATION) return;
    // An ease-out starting now runs from the full extents down to none. Clearing the loop flag is
    // what lets IsDone become true.
    smooth = SmoothTypes::EaseOut;
    loop = false;
    duration = TRANSITION_DURATION;
    // Backdating the start by the whole fade puts Progress at its end: stopped at 20 s, the start
    // becomes 19 s and (20 - 19) / 1 is 1.
    startTime = immediate ? Now() - TRANSITION_DURATION : Now();
}

float Shake::ApplyEaseOutSin(float start, float end, float value) {
    return start + (end - start) * std::sin(value * 1.5707964f);
}

// The negated test also catches a NaN duration and keeps zero out of the division. The clamp holds
// the result at 1 after the end.
float Shake::Progress() const {
    // A one-shot shake of no duration is over at once.
    if (!(duration > 0.0f)) return 1.0f;
    return ApplyEaseOutSin(0.0f, 1.0f, std::clamp((Now() - startTime) / duration, 0.0f, 1.0f));
}

bool Shake::IsDone() const { return !loop && Progress() >= 1.0f; }

Engine::Vector3 Shake::AdjustExtents(const Engine::Vector3& extents, SmoothTypes smoothType) const {
    const float p = Progress();
    switch (smoothType) {
        case SmoothTypes::Constant: return extents;
        case SmoothTypes::EaseIn: return extents * p;
        case SmoothTypes::EaseOut: return extents * (1.0f - p);
        // The two halves meet at p = 0.5, so the amplitude peaks at half the extents. Because p
        // follows a sine, that happens a third of the way through the duration.
        case SmoothTypes::EaseInOut: return p < 0.5f ? extents * p : extents * (1.0f - p);
    }
    return extents;
}

// Each axis of the target is a position along the noise, not a place in space. Perlin noise is
// centred by taking off 0.5 and doubled to span the amplitude: a sample of 0.75 with an amplitude
// of 2 gives 1.
Engine::Vector3 Shake::ApplyNoise(const Engine::Vector3& target, const Engine::Vector3& amplitude) const {
    Engine::Vector3 result(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const float at = target[axis];
        result[axis] = noise == NoiseTypes::Sin ? std::sin(at) * amplitude[axis]
                                                : 2.0f * amplitude[axis] * (Engine::Noise::Perlin(at, at) - 0.5f);
    }
    return result;
}

Engine::Matrix4x4 Shake::ComputeMatrix() const {
    const float t = Now();
    const Engine::Vector3 moveAmplitude = AdjustExtents(moveExtent, smooth);
    const Engine::Vector3 rotateAmplitude = AdjustExtents(rotateExtent, smooth);
    // Time shifts all three seeds equally: with speed 2, seed.x 10 and t 3, the x axis samples at
    // 26. Position and rotation share this target.
    const Engine::Vector3 target = speed * (seed + Engine::Vector3(t));
    Engine::Vector3 position(0.0f);
    if (!IsZero(moveExtent)) position = ApplyNoise(target, moveAmplitude);
    Engine::Quaternion rotation = Engine::Quaternions::Identity;
    if (!IsZero(rotateExtent)) rotation = Engine::Quaternions::Euler(ApplyNoise(target, rotateAmplitude));
    if (!IsFinite(position) || !std::isfinite(rotation.w) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z)) {
        return Engine::Matrix4x4(1.0f);  // never a NaN in the view
    }
    // The rotation applies first and the translation after it, so the offset itself is not
    // rotated.
    return glm::translate(Engine::Matrix4x4(1.0f), position) * glm::mat4_cast(rotation);
}

}  // namespace VantorTools::CameraManager

ENGINE_REGISTER_ENUM(VantorTools::CameraManager::Shake::SmoothTypes, {"Constant", 0}, {"EaseIn", 1}, {"EaseOut", 2},
                     {"EaseInOut", 3})
ENGINE_REGISTER_ENUM(VantorTools::CameraManager::Shake::NoiseTypes, {"Perlin", 0}, {"Sin", 1})

ENGINE_REGISTER(VantorTools::CameraManager::Shake) {
    using S = VantorTools::CameraManager::Shake;
    type.Base<Engine::Asset>();
    type.Field("smooth", &S::smooth).Attr("Tooltip", "The smooth type to use.");
    type.Field("noise", &S::noise).Attr("Tooltip", "The noise type to use.");
    type.Field("moveExtent", &S::moveExtent).Attr("Tooltip", "How much to move the camera, in local space.");
    type.Field("rotateExtent", &S::rotateExtent).Attr("Tooltip", "How much to rotate the camera, in local space.");
    type.Field("speed", &S::speed).Attr("Tooltip", "How fast to move the camera.");
    type.Field("loop", &S::loop).Attr("Tooltip", "Loop the shake.");
    type.Field("duration", &S::duration).Attr("Tooltip", "The duration of the shake; if is not looping.");
    // Initialize fills the seed and start time on the running copy, so they are no settings to
    // edit.
    type.Field("seed", &S::seed).Attr("HideInInspector");
    type.Field("startTime", &S::startTime).Attr("HideInInspector");
}
