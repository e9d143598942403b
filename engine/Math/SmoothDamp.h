#pragma once
#include "engine/Math/Vector.h"

namespace Engine {

// Critically damped smoothing of a value toward a target, with a velocity state, no speed limit.
// Never overshoots: a step that would pass the target lands on it and zeroes the velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime);

}  // namespace Engine
