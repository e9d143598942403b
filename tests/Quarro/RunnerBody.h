#pragma once
// The body a runner stands in, as the player prefab has it: an object on `layer` at the origin, half a unit up,
// with a rigidbody and a capsule of radius 0.3 and height 1.
#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"

namespace Testing {

inline Engine::SceneObject& MakeRunnerBody(const std::string& name, int layer) {
    Engine::SceneObject& root = Engine::SceneObject::Create(name);
    root.SetLayer(layer);
    root.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    root.AddComponent<Engine::Rigidbody>();
    auto& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.0f);
    return root;
}

}  // namespace Testing
