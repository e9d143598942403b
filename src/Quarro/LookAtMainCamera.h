#pragma once
// Turns a world-space panel to face the way the main camera looks, after the camera has moved.
#include "engine/Cameras/Camera.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class LookAtMainCamera : public Engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::Camera> m_mainCamera;
};

}  // namespace Quarro
