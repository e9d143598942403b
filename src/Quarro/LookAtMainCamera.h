#pragma once
// Turns a world-space panel to face the way the main camera looks, after the camera has moved.
#include "engine/Cameras/Camera.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class LookAtMainCamera : public Engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::Camera> m_mainCamera;
    // What the last turn was made from, and what it gave: a panel on a standing enemy or an item faces the
    // same way frame after frame, and working the turn out again for hundreds of them is most of a frame.
    struct Turn {
        Engine::Vector3 cameraForward{0.0f};
        Engine::Vector3 position{0.0f};
        Engine::Quaternion parentRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Engine::Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Turn m_lastTurn;
    bool m_hasTurned = false;
};

}  // namespace Quarro
