#pragma once
// The name-addressed layer over the virtual cameras. It sits on the object of the rendering camera and its
// brain; managed cameras register with it, and game code asks it (or a managed camera) for a transition to
// a camera by a transition asset, a duration or a speed. The target becomes the live camera by priorities
// and the brain blends to it. After every frame it composes the running shakes into the camera's view.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VantorTools/CameraManager/Shake.h"
#include "VantorTools/CameraManager/Transition.h"
#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBlendDefinition.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::CameraManager {

class ManagedCamera;
// The manager's registry property and transition operations are named like these classes; these names
// stay usable inside it.
using ManagedCameraType = ManagedCamera;
using ManagedCameraRef = Engine::Ref<ManagedCamera>;
using CameraTransition = Transition;

class CameraManager : public Core::DesignPatterns::Singleton<CameraManager> {
    ENGINE_REFLECTABLE();

public:
    using Settings = Core::DesignPatterns::SingletonAttribute;
    static constexpr Settings SingletonSettings{Settings::DontDestroyOnLoadMode::Enable,
                                                Settings::MultipleInstanceMode::Replace,
                                                Settings::AutoCreateMode::Disable, Settings::DestroyMode::SceneObject};
    using Callback = std::function<void()>;

    Engine::Camera* Camera() const { return camera.Get(); }
    Engine::CameraBrain* Brain() const { return brain.Get(); }
    CameraTransition* DefaultTransition() const { return defaultTransition.Get(); }
    void SetDefaultTransition(CameraTransition* transition) {
        defaultTransition = Engine::Ref<CameraTransition>(transition);
    }
    ManagedCameraType* CurrentManagedCamera() const;
    // The copy playing or played last; none before the first blend.
    CameraTransition* CurrentTransition() const { return currentTransition.get(); }

    // The camera whose object has that name, the last registered on duplicates; none and an error otherwise.
    ManagedCameraType* GetManagedCamera(const std::string& name) const;
    ManagedCameraType* GetManagedCamera(int index) const;
    void AddManagedCamera(ManagedCameraType& managedCamera);
    void RemoveManagedCamera(ManagedCameraType& managedCamera);

    void Transition(ManagedCameraType* managedCamera, CameraTransition* transition, Callback callback);
    void Transition(ManagedCameraType* managedCamera, float duration, Callback callback);
    void Transition(ManagedCameraType* managedCamera, float duration, Engine::BlendStyle style, Callback callback);
    void Transition(ManagedCameraType* managedCamera, float duration, const Engine::AnimationCurve& curve,
                    Callback callback);
    void TransitionBySpeed(ManagedCameraType* managedCamera, float speed, Callback callback);
    void TransitionBySpeed(ManagedCameraType* managedCamera, float speed, float maxDuration, Callback callback);
    void TransitionBySpeed(ManagedCameraType* managedCamera, float speed, Engine::BlendStyle style, Callback callback);
    void TransitionBySpeed(ManagedCameraType* managedCamera, float speed, float maxDuration, Engine::BlendStyle style,
                           Callback callback);
    void TransitionBySpeed(ManagedCameraType* managedCamera, float speed, const Engine::AnimationCurve& curve,
                           Callback callback);
    void TransitionBySpeed(ManagedCameraType* managedCamera, float speed, float maxDuration,
                           const Engine::AnimationCurve& curve, Callback callback);
    // The duration a speed gives to reach `managedCamera` from the rendering camera, capped; a speed that is
    // not positive is one error and a cut (0).
    float DurationFromSpeed(const ManagedCameraType& managedCamera, float speed, float maxDuration) const;

    void UpdateCurrentTransitionDuration(float duration, CameraTransition::UpdateDurationTypes type);

    // Starts a copy of `shake` and returns it; none (and one error) when it cannot be played. The copy is
    // destroyed once done: keep it as an Engine::Ref to stop it later.
    Shake* ShakePlay(const Shake& shake);
    Shake* ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const Engine::Vector3& moveExtent,
                     const Engine::Vector3& rotateExtent, float speed);
    Shake* ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const Engine::Vector3& moveExtent,
                     const Engine::Vector3& rotateExtent, float speed, float duration);
    void ShakeStopAll(bool immediate);
    // The running shakes, in start order, shared by every manager of the runtime.
    static std::vector<std::unique_ptr<Shake>>& Shakes();
    // Where shake seeds come from: not the game's random numbers, so a shake never changes a run.
    static std::minstd_rand& ShakeRandom();

    void Awake() override;
    // Composes the running shakes into the rendering camera's view.
    void LateUpdate() override;

    // The registry, in registration order.
    const std::vector<ManagedCameraRef>& ManagedCamera() const { return managedCameras; }

private:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::CameraBrain> brain;
    Engine::Ref<CameraTransition> defaultTransition;
    std::unique_ptr<CameraTransition> currentTransition;
    ManagedCameraRef currentManagedCamera;
    std::vector<ManagedCameraRef> managedCameras;
    // Transitions replaced while one of them may still be calling back; freed after the frame.
    std::vector<std::unique_ptr<CameraTransition>> retiredTransitions;
};

}  // namespace VantorTools::CameraManager
