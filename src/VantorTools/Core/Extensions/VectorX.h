#pragma once
// Vector conveniences: copies with one component replaced, swizzles between 2D and 3D, interval helpers.
#include "engine/Math/Vector.h"

namespace VantorTools::Core::Extensions {

class VectorX {
public:
    static Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static Engine::Vector3 WithY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vector2 WithX(Engine::Vector2 v, float x) { return {x, v.y}; }
    static Engine::Vector2 WithY(Engine::Vector2 v, float y) { return {v.x, y}; }

    static Engine::Vector2 ToVector2XY(Engine::Vector3 v) { return {v.x, v.y}; }
    static Engine::Vector2 ToVector2XZ(Engine::Vector3 v) { return {v.x, v.z}; }
    static Engine::Vector2 ToVector2YZ(Engine::Vector3 v) { return {v.y, v.z}; }

    // The 2D x then y go into the named components in that order; the third is 0.
    static Engine::Vector3 ToVector3XY(Engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
    static Engine::Vector3 ToVector3YX(Engine::Vector2 v) { return {v.y, v.x, 0.0f}; }
    static Engine::Vector3 ToVector3XZ(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    static Engine::Vector3 ToVector3ZX(Engine::Vector2 v) { return {v.y, 0.0f, v.x}; }
    static Engine::Vector3 ToVector3YZ(Engine::Vector2 v) { return {0.0f, v.x, v.y}; }
    static Engine::Vector3 ToVector3ZY(Engine::Vector2 v) { return {0.0f, v.y, v.x}; }

    // From interval.x to interval.y, value clamped to [0, 1].
    static float Lerp(Engine::Vector2 interval, float value);
    // Uniform between range.x and range.y, from the engine's random source.
    static float RandomRange(Engine::Vector2 range);
};

}  // namespace VantorTools::Core::Extensions
