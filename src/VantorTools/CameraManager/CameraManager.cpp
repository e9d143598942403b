/*
 * Moves the view between registered cameras and adds the running shakes to it. The duration, speed
 * and curve overloads end in the one Transition that takes a transition object; it makes the
 * target current, retires the transition in progress and plays a private copy of the new one.
 * Shakes are copied likewise into a list held by the runtime, which LateUpdate composes, prunes
 * and writes to the rendering camera as a view matrix. LateUpdate also frees the retired
 * transitions, so pointers to them hold until then.
 */
#include "VantorTools/CameraManager/CameraManager.h"

#include <cmath>
#include <limits>

#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

#include <glm/gtc/matrix_transform.hpp>

namespace VantorTools::CameraManager {

namespace {

constexpr float NoCap = std::numeric_limits<float>::infinity();

// The running shakes outlive any one manager but not the runtime: each runtime starts with none.
struct ShakeList final : Engine::RuntimeService {
    std::vector<std::unique_ptr<Shake>> shakes;
    std::minstd_rand random{20240611u};
};

std::string NameOf(const Engine::Object& asset, const char* madeAtRunTime) {
    return Engine::AssetDatabase::NameOf(asset).value_or(madeAtRunTime);
}

}  // namespace

std::vector<std::unique_ptr<Shake>>& CameraManager::Shakes() {
    return Engine::Runtime::Current().Service<ShakeList>().shakes;
}

std::minstd_rand& CameraManager::ShakeRandom() { return Engine::Runtime::Current().Service<ShakeList>().random; }

void CameraManager::Awake() {
    Singleton<CameraManager>::Awake();
    // Both are required on the manager's object.
    if (!camera) camera = Engine::Ref<Engine::Camera>(Owner().GetComponent<Engine::Camera>());
    // A reference already set wins, then a component found on the object; one is added only when
    // both are missing, so an existing camera is not doubled.
    if (!camera) camera = Engine::Ref<Engine::Camera>(&Owner().AddComponent<Engine::Camera>());
    if (!brain) brain = Engine::Ref<Engine::CameraBrain>(Owner().GetComponent<Engine::CameraBrain>());
    if (!brain) brain = Engine::Ref<Engine::CameraBrain>(&Owner().AddComponent<Engine::CameraBrain>());
}

ManagedCameraType* CameraManager::CurrentManagedCamera() const { return currentManagedCamera.Get(); }

ManagedCameraType* CameraManager::GetManagedCamera(const std::string& name) const {
    // The object's name is read at each lookup, so a renamed object answers to its new name.
    // References that no longer hold a camera are passed over.
    for (auto it = managedCameras.rbegin(); it != managedCameras.rend(); ++it) {
        ManagedCameraType* managed = it->Get();
        if (managed && managed->Owner().Name() == name) return managed;
    }
    Engine::Log::Error("Unable to find camera " + name + "!");
    return nullptr;
}

// An index is a position in the registry, not a lasting identity: with three cameras, removing the
// one at 0 makes the former 1 answer to 0. An empty entry within range comes back as null without
// an error.
ManagedCameraType* CameraManager::GetManagedCamera(int index) const {
    if (index < 0 || index >= static_cast<int>(managedCameras.size())) {
        Engine::Log::Error("Unable to find camera at index " + std::to_string(index) + "!");
        return nullptr;
    }
    return managedCameras[static_cast<std::size_t>(index)].Get();
}

void CameraManager::AddManagedCamera(ManagedCameraType& managedCamera) { managedCameras.emplace_back(&managedCamera); }

void CameraManager::RemoveManagedCamera(ManagedCameraType& managedCamera) {
    for (auto it = managedCameras.begin(); it != managedCameras.end(); ++it) {
        if (it->Get() == &managedCamera) {
            managedCameras.erase(it);
            return;
        }
    }
}

void CameraManager::Transition(ManagedCameraType* managedCamera, CameraTransition* transition, Callback callback) {
    if (!managedCamera) {
        Engine::Log::Error("[CameraManager] A transition was asked for without a camera to go to");
        return;
    }
    ManagedCameraType* current = currentManagedCamera.Get();
    // Asking for the camera that is already current does nothing, and the callback is not called.
    if (managedCamera == current) return;
    // Recorded before anything plays, so a callback that asks for a further transition already
    // starts from this camera.
    currentManagedCamera = ManagedCameraRef(managedCamera);
    if (!current) {
        // The first camera is simply switched on: no blend, and no callback.
        managedCamera->Activate(true);
        return;
    }
    // Killed before its successor starts, but not freed: the caller may have passed this very
    // transition as the one to play, and it is still read below.
    if (currentTransition) {
        currentTransition->Kill(false);
        retiredTransitions.push_back(std::move(currentTransition));
    }
    if (transition) {
        // Checked on the original: a copy goes through the registry, which keeps only what it can name.
        const bool playable = transition->IsPlayable(NameOf(*transition, "made at run time"));
        // Playing a copy keeps a later duration change or a forced cut out of the original, which
        // the caller may free once this returns.
        currentTransition = Engine::AssetDatabase::Copy(*transition);
        if (!playable) currentTransition->MakeCut();
    } else {
        Engine::Log::Error("[CameraManager] No transition to " + managedCamera->Owner().Name() + ": the cameras cut");
        currentTransition = CameraTransition::Create(0.0f, Engine::BlendStyle::Cut);
    }
    // Played through a pointer that stays valid: a callback that asks for another transition retires this
    // copy, it does not free it.
    CameraTransition* playing = currentTransition.get();
    playing->Play(current, managedCamera, std::move(callback));
}

void CameraManager::Transition(ManagedCameraType* managedCamera, float duration, Callback callback) {
    Transition(managedCamera, duration, Engine::BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::Transition(ManagedCameraType* managedCamera, float duration, Engine::BlendStyle style,
                               Callback callback) {
    const auto transition = CameraTransition::Create(duration, style);
    Transition(managedCamera, transition.get(), std::move(callback));
}

void CameraManager::Transition(ManagedCameraType* managedCamera, float duration, const Engine::AnimationCurve& curve,
                               Callback callback) {
    const auto transition = CameraTransition::Create(duration, curve);
    Transition(managedCamera, transition.get(), std::move(callback));
}

float CameraManager::DurationFromSpeed(const ManagedCameraType& managedCamera, float speed, float maxDuration) const {
    if (!std::isfinite(speed) || speed <= 0.0f) {
        Engine::Log::Error("[CameraManager] A transition to " + managedCamera.Owner().Name() + " at a speed of " +
                           std::to_string(speed) + ": the cameras cut");
        return 0.0f;
    }
    // The virtual camera's position counts when there is one, since it may sit on another object
    // than the managed camera.
    const Engine::VirtualCameraBase* target = managedCamera.VirtualCameraBase();
    const Engine::Vector3 from = target ? target->GetTransform().Position() : managedCamera.GetTransform().Position();
    // Straight-line distance over speed: 10 units at speed 4 give 2.5, which a cap of 2 shortens
    // to 2 and the infinite NoCap leaves alone.
    return std::min(Engine::Distance(from, GetTransform().Position()) / speed, maxDuration);
}

void CameraManager::TransitionBySpeed(ManagedCameraType* managedCamera, float speed, Callback callback) {
    TransitionBySpeed(managedCamera, speed, NoCap, Engine::BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* managedCamera, float speed, float maxDuration,
                                      Callback callback) {
    TransitionBySpeed(managedCamera, speed, maxDuration, Engine::BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* managedCamera, float speed, Engine::BlendStyle style,
                                      Callback callback) {
    TransitionBySpeed(managedCamera, speed, NoCap, style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* managedCamera, float speed, float maxDuration,
                                      Engine::BlendStyle style, Callback callback) {
    // Without a camera the 0 is only a filler: the Transition this ends in reports the missing
    // target and plays nothing.
    const float duration = managedCamera ? DurationFromSpeed(*managedCamera, speed, maxDuration) : 0.0f;
    Transition(managedCamera, duration, style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* managedCamera, float speed,
                                      const Engine::AnimationCurve& curve, Callback callback) {
    TransitionBySpeed(managedCamera, speed, NoCap, curve, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* managedCamera, float speed, float maxDuration,
                                      const Engine::AnimationCurve& curve, Callback callback) {
    const float duration = managedCamera ? DurationFromSpeed(*managedCamera, speed, maxDuration) : 0.0f;
    Transition(managedCamera, duration, curve, std::move(callback));
}

void CameraManager::UpdateCurrentTransitionDuration(float duration, CameraTransition::UpdateDurationTypes type) {
    // Reaches just the copy playing or played last; before the first blend there is none and the
    // request is dropped.
    if (currentTransition) currentTransition->UpdateDuration(duration, type);
}

Shake* CameraManager::ShakePlay(const Shake& shake) {
    if (!shake.IsPlayable(NameOf(shake, "made at run time"))) return nullptr;
    std::unique_ptr<Shake> copy = Engine::AssetDatabase::Copy(shake);
    copy->Initialize();
    Shakes().push_back(std::move(copy));
    // The list stores pointers, so this address holds when the list grows, until LateUpdate erases
    // the finished shake.
    return Shakes().back().get();
}

Shake* CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const Engine::Vector3& moveExtent,
                                const Engine::Vector3& rotateExtent, float speed) {
    return ShakePlay(*Shake::Create(smooth, noise, moveExtent, rotateExtent, speed));
}

Shake* CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, const Engine::Vector3& moveExtent,
                                const Engine::Vector3& rotateExtent, float speed, float duration) {
    return ShakePlay(*Shake::Create(smooth, noise, moveExtent, rotateExtent, speed, duration));
}

void CameraManager::ShakeStopAll(bool immediate) {
    // Only asks each shake to stop; the entries stay in the list until LateUpdate finds them done.
    for (const std::unique_ptr<Shake>& shake : Shakes()) shake->Stop(immediate);
}

void CameraManager::LateUpdate() {
    retiredTransitions.clear();
    std::vector<std::unique_ptr<Shake>>& shakes = Shakes();
    Engine::Matrix4x4 matrix(1.0f);
    // From the last started to the first; a shake that ends still gives this frame its final matrix.
    for (std::size_t i = shakes.size(); i-- > 0;) {
        // With A started before B the product is B * A, so a point is moved by A first and by B
        // last. Counting down also lets an entry be erased without skipping another: the lower
        // positions still to visit do not shift.
        matrix = matrix * shakes[i]->ComputeMatrix();
        if (shakes[i]->IsDone()) {
            shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
            // Drops the override written in earlier frames; when other shakes remain, it is
            // written again below.
            if (Engine::Camera* rendering = camera.Get()) rendering->ResetWorldToCameraMatrix();
        }
    }
    if (shakes.empty()) return;
    // Matrices act from right to left: a world point goes to the camera's local space, has its z
    // negated, for example (1, 2, 5) to (1, 2, -5), and is then shaken.
    matrix = matrix * glm::scale(Engine::Matrix4x4(1.0f), Engine::Vector3(1.0f, 1.0f, -1.0f));
    if (Engine::Camera* rendering = camera.Get())
        rendering->SetWorldToCameraMatrix(matrix * GetTransform().WorldToLocalMatrix());
}

}  // namespace VantorTools::CameraManager

ENGINE_REGISTER(VantorTools::CameraManager::CameraManager) {
    using M = VantorTools::CameraManager::CameraManager;
    // Just the references that can be set up beforehand are registered; the list of cameras, the
    // current one and the transitions are built while running.
    type.Field("camera", &M::camera);
    type.Field("brain", &M::brain);
    type.Field("defaultTransition", &M::defaultTransition);
}
