#pragma once
// A contact between two colliders, with its points. The engine runs no dynamics, so nothing reports collisions
// yet; the type is what contact-reading helpers work on.
#include <vector>

#include "engine/Math/Vector.h"

namespace Engine {

class Collider;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;
    std::vector<ContactPoint> contacts;
};

}  // namespace Engine
