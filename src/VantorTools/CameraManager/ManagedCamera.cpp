/*
 * Keeps the activation state of one switchable camera and hands its transition requests to the
 * camera manager. Awake finds or adds the virtual camera, registers with the manager, settles
 * whether the object is active, lowers the priority and only then asks for a transition if this
 * camera is to start as the current one. Each request looks the manager up anew; without one an
 * error is logged and the request is dropped together with its callback.
 */
#include "VantorTools/CameraManager/ManagedCamera.h"

#include "VantorTools/CameraManager/CameraManager.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::CameraManager {

CameraManager* ManagedCamera::Manager() const {
    CameraManager* manager = CameraManager::Instance();
    if (!manager)
        Engine::Log::Error("[CameraManager] No camera manager: the camera " + Owner().Name() +
                           " cannot be switched to");
    return manager;
}

void ManagedCamera::Reset() {
    if (!virtualCameraBase)
        virtualCameraBase = Engine::Ref<Engine::VirtualCameraBase>(Owner().GetComponent<Engine::VirtualCameraBase>());
    if (!virtualCameraBase)
        virtualCameraBase = Engine::Ref<Engine::VirtualCameraBase>(&Owner().AddComponent<Engine::VirtualCamera>());
}

void ManagedCamera::Awake() {
    Reset();
    if (CameraManager* manager = Manager()) manager->AddManagedCamera(*this);
    if (stayActivate) {
        // The flag is needed because the activate field starts out true: without it a camera in
        // that state would skip the hook and the switch-on.
        Activate(true);
    } else {
        Deactivate();
    }
    // Must come before the transition below: switching works by priorities, and a later write
    // would undo what the switch has set.
    if (Engine::VirtualCameraBase* camera = virtualCameraBase.Get()) camera->SetPriority(-1);
    if (setCurrentAtAwake) Transition(Callback{});
}

void ManagedCamera::OnDestroy() {
    // Asks for the instance directly, not through Manager(), so a manager that is destroyed first
    // causes no error message here.
    if (CameraManager* manager = CameraManager::Instance()) manager->RemoveManagedCamera(*this);
}

void ManagedCamera::Activate(bool awake) {
    if (!activate || awake) {
        OnActivate();
        Owner().SetActive(true);
    }
    activate = true;
}

void ManagedCamera::Deactivate() {
    if (activate) {
        OnDeactivate();
        // A camera told to stay active keeps its object on, yet still counts as deactivated below,
        // so the next Activate runs its hook again.
        if (!stayActivate) Owner().SetActive(false);
    }
    activate = false;
}

void ManagedCamera::Transition(Callback callback) {
    CameraManager* manager = Manager();
    if (!manager) return;
    // When neither this camera nor the manager has a default, null is passed on and the manager
    // cuts to this camera with an error.
    manager->Transition(this, defaultTransition ? defaultTransition.Get() : manager->DefaultTransition(),
                        std::move(callback));
}

void ManagedCamera::Transition(CameraTransition* transition, Callback callback) {
    if (CameraManager* manager = Manager()) manager->Transition(this, transition, std::move(callback));
}

void ManagedCamera::Transition(float duration, Callback callback) {
    if (CameraManager* manager = Manager()) manager->Transition(this, duration, std::move(callback));
}

void ManagedCamera::Transition(float duration, Engine::BlendStyle style, Callback callback) {
    if (CameraManager* manager = Manager()) manager->Transition(this, duration, style, std::move(callback));
}

void ManagedCamera::Transition(float duration, const Engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = Manager()) manager->Transition(this, duration, curve, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, Callback callback) {
    // The manager turns the speed into a duration, because the distance is measured from its own
    // object, where the rendering camera sits.
    if (CameraManager* manager = Manager()) manager->TransitionBySpeed(this, speed, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, Callback callback) {
    if (CameraManager* manager = Manager()) manager->TransitionBySpeed(this, speed, maxDuration, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, Engine::BlendStyle style, Callback callback) {
    if (CameraManager* manager = Manager()) manager->TransitionBySpeed(this, speed, style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, Engine::BlendStyle style, Callback callback) {
    if (CameraManager* manager = Manager())
        manager->TransitionBySpeed(this, speed, maxDuration, style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, const Engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = Manager()) manager->TransitionBySpeed(this, speed, curve, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, const Engine::AnimationCurve& curve,
                                      Callback callback) {
    if (CameraManager* manager = Manager())
        manager->TransitionBySpeed(this, speed, maxDuration, curve, std::move(callback));
}

}  // namespace VantorTools::CameraManager

ENGINE_REGISTER(VantorTools::CameraManager::ManagedCamera) {
    using M = VantorTools::CameraManager::ManagedCamera;
    type.Field("defaultTransition", &M::defaultTransition);
    type.Field("activate", &M::activate);
    type.Field("stayActivate", &M::stayActivate);
    type.Field("setCurrentAtAwake", &M::setCurrentAtAwake);
    // May be left empty: Reset fills it in the creation step.
    type.Field("virtualCameraBase", &M::virtualCameraBase);
}
