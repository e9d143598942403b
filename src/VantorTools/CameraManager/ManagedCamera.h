#pragma once
// A virtual camera the game can switch to by name. It registers with the camera manager in its creation step
// (after the manager's), keeps its object inactive while deactivated (unless told to stay active) and
// forwards every transition request to the manager with itself as the target.
//
// Its object must be active when the scene loads, since the creation step is what registers it; it
// deactivates itself there.
#include <functional>
#include <string>

#include "VantorTools/CameraManager/Transition.h"
#include "engine/Cameras/CameraBlendDefinition.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::CameraManager {

class CameraManager;
using CameraTransition = Transition;

class ManagedCamera : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    // After the camera manager's creation step.
    static constexpr int ExecutionOrder = 90;
    using Callback = std::function<void()>;

    CameraTransition* DefaultTransition() const { return defaultTransition.Get(); }
    void SetDefaultTransition(CameraTransition* transition) {
        defaultTransition = Engine::Ref<CameraTransition>(transition);
    }
    Engine::VirtualCameraBase* VirtualCameraBase() const { return virtualCameraBase.Get(); }
    bool IsActivated() const { return activate; }
    bool StayActivate() const { return stayActivate; }
    void SetStayActivate(bool stay) { stayActivate = stay; }
    bool SetCurrentAtAwake() const { return setCurrentAtAwake; }
    void SetSetCurrentAtAwake(bool current) { setCurrentAtAwake = current; }

    // With the camera's default transition, else the manager's.
    void Transition(Callback callback = {});
    void Transition(CameraTransition* transition, Callback callback);
    void Transition(float duration, Callback callback);
    void Transition(float duration, Engine::BlendStyle style, Callback callback);
    void Transition(float duration, const Engine::AnimationCurve& curve, Callback callback);
    void TransitionBySpeed(float speed, Callback callback);
    void TransitionBySpeed(float speed, float maxDuration, Callback callback);
    void TransitionBySpeed(float speed, Engine::BlendStyle style, Callback callback);
    void TransitionBySpeed(float speed, float maxDuration, Engine::BlendStyle style, Callback callback);
    void TransitionBySpeed(float speed, const Engine::AnimationCurve& curve, Callback callback);
    void TransitionBySpeed(float speed, float maxDuration, const Engine::AnimationCurve& curve, Callback callback);

    void Activate(bool awake);
    void Deactivate();

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Fills what the scene left empty: the virtual camera on the object (one is added when it has none).
    virtual void Reset();

    // The variants' reset: their typed field takes the camera of their kind on the object, or the wrapped
    // one when it is of that kind; any other kind is one error naming the object.
    template <typename Kind>
    void ResetTyped(Engine::Ref<Kind>& typed, const char* kindName) {
        if (!typed) typed = Engine::Ref<Kind>(dynamic_cast<Kind*>(virtualCameraBase.Get()));
        if (!typed) typed = Engine::Ref<Kind>(Owner().GetComponent<Kind>());
        if (Kind* camera = typed.Get()) {
            virtualCameraBase = Engine::Ref<Engine::VirtualCameraBase>(camera);
            return;
        }
        ManagedCamera::Reset();
        Engine::Log::Error("[CameraManager] The managed camera " + Owner().Name() + " expects a " + kindName +
                           (virtualCameraBase ? std::string(" but wraps another kind of virtual camera")
                                              : std::string(" but has no virtual camera")));
    }

private:
    // The manager, or none and one error naming this camera.
    CameraManager* Manager() const;

    Engine::Ref<CameraTransition> defaultTransition;
    bool activate = true;
    bool stayActivate = false;
    bool setCurrentAtAwake = false;
    Engine::Ref<Engine::VirtualCameraBase> virtualCameraBase;
};

}  // namespace VantorTools::CameraManager
