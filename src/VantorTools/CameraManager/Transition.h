#pragma once
// A camera transition: how the brain blends from the current managed camera to the next (duration, style,
// custom curve). The camera manager plays a fresh copy per request; the copy hands its settings to the brain,
// swaps the cameras' priorities, tracks its progression in real time and calls the requester back when the
// blend time is over.
#include <functional>
#include <memory>
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Cameras/CameraBlendDefinition.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::CameraManager {

class ManagedCamera;

class Transition : public Engine::Asset {
    ENGINE_REFLECTABLE();

public:
    using Callback = std::function<void()>;
    enum class UpdateDurationTypes { Both = 0, Shorter = 1, Longer = 2 };

    static std::unique_ptr<Transition> Create(float duration, Engine::BlendStyle style);
    // Style Custom with the curve.
    static std::unique_ptr<Transition> Create(float duration, const Engine::AnimationCurve& curve);

    float Duration() const { return duration; }
    Engine::BlendStyle Style() const { return style; }
    const Engine::AnimationCurve& Curve() const { return curve; }
    // Fraction of the blend time elapsed: 1 when done, frozen below 1 when killed.
    float Progression() const { return progression; }
    ManagedCamera* ManagedCameraOut() const;
    ManagedCamera* ManagedCameraIn() const;

    // Hands the blend to the brain and swaps the cameras; `callback` runs when the blend time is over (at once
    // when a camera is missing or the duration is 0).
    void Play(ManagedCamera* managedCameraOut, ManagedCamera* managedCameraIn, Callback callback);
    // Stops a running transition, calling its callback when asked; a finished or killed one is left alone,
    // so a callback never runs twice.
    void Kill(bool callback);
    // Changes the duration of the blend the brain is running, keeping the fraction done.
    void UpdateDuration(float duration, UpdateDurationTypes type);

    // False, with one error naming `name`, for what cannot be played: a negative or NaN duration, an unknown
    // style, Custom without a curve.
    bool IsPlayable(const std::string& name) const;
    // Makes this a cut of no duration: what an unplayable transition is played as.
    void MakeCut();

private:
    Engine::Routine CallbackEndBlend(float duration, Callback callback);

    float duration = 0.5f;
    Engine::BlendStyle style = Engine::BlendStyle::EaseInOut;
    Engine::AnimationCurve curve;
    Engine::Ref<ManagedCamera> managedCameraOut;
    Engine::Ref<ManagedCamera> managedCameraIn;
    Callback callback;
    Engine::RoutineHandle callbackEndBlend;
    float progression = 0.0f;
    bool killed = false;
};

}  // namespace VantorTools::CameraManager
