#pragma once
// Scalar helpers with the game-engine semantics the game code expects.
#include <cmath>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
float LerpAngle(float a, float b, float t);
float Sign(float value);  // 1 for zero and positive, -1 for negative
bool Approximately(float a, float b);
// Round half to even, as the game's number formatting expects of its engine.
int RoundToInt(float value);
float Round(float value);
int FloorToInt(float value);
int CeilToInt(float value);

}  // namespace Engine::Mathf
