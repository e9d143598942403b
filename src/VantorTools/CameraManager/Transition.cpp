/*
 * Carries out one camera change and times it. Play gives the blend settings to the brain, swaps
 * the two cameras' priorities and starts a routine on the camera manager that advances the
 * progression until the blend time is over. The progression and the killed flag are the shared
 * state: they tell Kill whether there is still something to stop and keep the callback from
 * running twice. UpdateDuration works on the brain's active blend rather than on this object's own
 * duration.
 */
#include "VantorTools/CameraManager/Transition.h"

#include <cmath>

#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::CameraManager {

std::unique_ptr<Transition> Transition::Create(float duration, Engine::BlendStyle style) {
    auto transition = std::make_unique<Transition>();
    transition->duration = duration;
    transition->style = style;
    return transition;
}

std::unique_ptr<Transition> Transition::Create(float duration, const Engine::AnimationCurve& curve) {
    auto transition = Create(duration, Engine::BlendStyle::Custom);
    transition->curve = curve;
    return transition;
}

ManagedCamera* Transition::ManagedCameraOut() const { return managedCameraOut.Get(); }
ManagedCamera* Transition::ManagedCameraIn() const { return managedCameraIn.Get(); }

// Changes nothing itself; MakeCut is the separate step that turns the transition into a cut.
bool Transition::IsPlayable(const std::string& name) const {
    std::string fault;
    if (!std::isfinite(duration) || duration < 0.0f) {
        fault = "a duration of " + std::to_string(duration);
    } else if (!Engine::CameraBlendDefinition{style, duration, curve}.IsPlayable()) {
        fault = style == Engine::BlendStyle::Custom ? std::string("the Custom style but no curve")
                                                    : "an unknown style " + std::to_string(static_cast<int>(style));
    }
    if (fault.empty()) return true;
    Engine::Log::Error("[CameraManager] The transition " + name + " has " + fault + ": the cameras cut");
    return false;
}

void Transition::MakeCut() {
    duration = 0.0f;
    style = Engine::BlendStyle::Cut;
}

void Transition::Play(ManagedCamera* out, ManagedCamera* in, Callback requesterCallback) {
    managedCameraOut = Engine::Ref<ManagedCamera>(out);
    managedCameraIn = Engine::Ref<ManagedCamera>(in);
    callback = std::move(requesterCallback);
    CameraManager* manager = CameraManager::Instance();
    // The settings go to the brain before the priorities change hands, so the switch finds them in
    // place.
    if (Engine::CameraBrain* brain = manager ? manager->Brain() : nullptr) {
        brain->SetDefaultBlend({style, duration, curve});
    }
    if (out) {
        out->Deactivate();
        if (Engine::VirtualCameraBase* camera = out->VirtualCameraBase()) camera->SetPriority(-1);
    }
    if (in) {
        in->Activate(false);
        if (Engine::VirtualCameraBase* camera = in->VirtualCameraBase()) camera->SetPriority(1);
    }
    // Timing needs both cameras and a manager to run the routine. If one is missing, the
    // transition counts as finished at once and calls back below.
    if (out && in && manager) {
        // The routine's first step runs here; with a duration of 0 it calls back before returning.
        Engine::RoutineHandle handle = manager->StartRoutine(CallbackEndBlend(duration, callback));
        callbackEndBlend = handle;
        return;
    }
    progression = 1.0f;
    if (callback) callback();
}

// The duration and callback are taken by value, so the suspended routine keeps its own copies. The
// progression is written to this object, which must therefore outlive the routine. With 2 s to run
// and 0.5 s elapsed it is 0.25.
Engine::Routine Transition::CallbackEndBlend(float blendDuration, Callback endCallback) {
    const double start = Engine::Time::UnscaledTime();
    while (Engine::Time::UnscaledTime() < start + blendDuration) {
        progression = static_cast<float>((Engine::Time::UnscaledTime() - start) / blendDuration);
        co_await Engine::NextFrame{};
    }
    // Set before the callback, so a Kill made from inside it finds the transition finished and
    // returns.
    progression = 1.0f;
    if (endCallback) endCallback();
}

void Transition::Kill(bool withCallback) {
    if (progression >= 1.0f || killed) return;
    // Marked before the callback runs, so a nested Kill does nothing.
    killed = true;
    if (CameraManager* manager = CameraManager::Instance()) manager->StopRoutine(callbackEndBlend);
    if (withCallback && callback) callback();
}

void Transition::UpdateDuration(float newDuration, UpdateDurationTypes type) {
    CameraManager* manager = CameraManager::Instance();
    Engine::CameraBrain* brain = manager ? manager->Brain() : nullptr;
    Engine::CameraBlend* blend = brain ? brain->ActiveBlend() : nullptr;
    if (!blend || blend->IsComplete()) return;
    if (!std::isfinite(newDuration) || newDuration < 0.0f) {
        Engine::Log::Error("[CameraManager] A blend cannot last " + std::to_string(newDuration) +
                           " s: its duration stays");
        return;
    }
    // The time left is compared with the whole new duration. For a 2 s blend at 0.5 s, 1.5 s
    // remain: a new duration of 1 s is refused by Longer and accepted by Shorter.
    const float remaining = blend->Duration() - blend->TimeInBlend();
    if (type == UpdateDurationTypes::Longer && remaining > newDuration) return;
    if (type == UpdateDurationTypes::Shorter && remaining < newDuration) return;
    // Scaling the elapsed time keeps the fraction done: 0.5 of 2 s becomes 0.25 of 1 s. It must
    // come before SetDuration, as it divides by the old duration.
    blend->SetTimeInBlend(blend->TimeInBlend() / blend->Duration() * newDuration);
    blend->SetDuration(newDuration);
}

}  // namespace VantorTools::CameraManager

ENGINE_REGISTER_ENUM(VantorTools::CameraManager::Transition::UpdateDurationTypes, {"Both", 0}, {"Shorter", 1},
                     {"Longer", 2})

ENGINE_REGISTER(VantorTools::CameraManager::Transition) {
    using T = VantorTools::CameraManager::Transition;
    type.Base<Engine::Asset>();
    // Only the settings are registered; the cameras, callback and progress belong to a single run.
    type.Field("duration", &T::duration);
    type.Field("style", &T::style);
    type.Field("curve", &T::curve);
}
