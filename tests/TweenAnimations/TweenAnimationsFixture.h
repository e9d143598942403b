#pragma once
// A headless runtime that plays game time in frames of a chosen length, and a helper that adds an
// animation component the way a scene does: fields set in the creation batch, before its creation step.
#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Tween/TweenFixture.h"

namespace Testing {

class TweenAnimationsFixture : public TweenFixture {
protected:
    TweenAnimationsFixture() : TweenFixture(0.05) {}

    template <typename T, typename Setup>
    T& Spawn(const std::string& name, Setup setup, Engine::Transform* parent = nullptr) {
        runtime->BeginBatch();
        Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
        T& component = object.AddComponent<T>();
        setup(component);
        runtime->EndBatch();
        return component;
    }
};

}  // namespace Testing
