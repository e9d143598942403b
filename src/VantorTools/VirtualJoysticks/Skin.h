#pragma once
// Draws a virtual joystick; the joystick works without one and only calls into it when it has found one.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace VantorTools::VirtualJoysticks {

class VirtualJoystick;

class Skin : public Engine::Component {
public:
    Engine::Ref<VirtualJoystick> virtualJoystick;

    // Stores the owner, then lets the skin prepare itself.
    virtual void Initialize(VirtualJoystick& owner);
    virtual void OnInitialize() = 0;
    virtual void OnActivate() = 0;
    virtual void OnDown() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnUp() = 0;
    virtual void OnDeactivate() = 0;
    // The rectangle that marks the stick's rest position, or null.
    virtual Engine::RectTransform* InitialPosition() = 0;

protected:
    Skin() = default;
};

}  // namespace VantorTools::VirtualJoysticks
