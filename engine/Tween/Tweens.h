#pragma once
// Tweens: the door to the tweening package. Makes tweens of any getter/setter pair and of transforms,
// sequences and delayed calls in the current runtime, and kills them by target or id.
// Tweens ease with Eases::Default (out-quad) unless told otherwise and play on game time unless
// SetUpdate(true). A tween of a transform is tied to it: once the transform's object is destroyed the
// tween stops without calling anything. Without a runtime nothing is made and the handle is empty.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Tween/RotateMode.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"

namespace Engine {

class Transform;
namespace Detail {
class TweenCore;
}

class Tweens {
public:
    // Any value: the getter is read once, when the tween starts (after its delay), the setter every frame.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                    float duration);
    // Spherical interpolation, the short way round.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    const Quaternion& endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                    float duration);
    // A property of an engine object, read by `getter` and written by `setter` (members or callables taking the
    // object). The tween is tied to the object, so it stops silently once the object is gone; with no object
    // nothing is made and the handle is empty.
    template <typename T, typename Getter, typename Setter>
    static Tween To(const Ref<T>& target, Getter getter, Setter setter,
                    const std::decay_t<std::invoke_result_t<Getter&, T&>>& endValue, float duration);

    // A value of nobody's: `onValue` receives it every frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Value(const Vector2& from, const Vector2& to, float duration, std::function<void(Vector2)> onValue);
    static Tween Value(const Vector3& from, const Vector3& to, float duration, std::function<void(Vector3)> onValue);
    static Tween Value(const Color& from, const Color& to, float duration, std::function<void(Color)> onValue);

    // Positions. The single-axis moves leave the other axes free for others to change meanwhile.
    static Tween Move(Transform& transform, const Vector3& endValue, float duration);
    static Tween MoveX(Transform& transform, float endValue, float duration);
    static Tween MoveY(Transform& transform, float endValue, float duration);
    static Tween MoveZ(Transform& transform, float endValue, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& endValue, float duration);
    static Tween LocalMoveX(Transform& transform, float endValue, float duration);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration);

    // Rotations, from Euler angles in degrees (with a rotate mode) or from a quaternion (the short way).
    static Tween Rotate(Transform& transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& transform, const Quaternion& endValue, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Quaternion& endValue, float duration);

    // Local scale.
    static Tween Scale(Transform& transform, const Vector3& endValue, float duration);
    static Tween Scale(Transform& transform, float endValue, float duration);

    // A move of the world position to `endPosition` with `numJumps` arcs, each rising `jumpPower` above the
    // straight path; the ease applies to the whole path (so to the horizontal move as well as the arcs).
    static Tween Jump(Transform& transform, const Vector3& endPosition, float jumpPower, int numJumps, float duration);

    // Punches: pushed by `punch`, then swinging back around the start value, ending exactly on it.
    // vibrato: swings per second; elasticity (0 to 1): how far the swings pass the start on the far side.
    // Rotation punches are in Euler degrees about the local axes. They ease linearly unless told otherwise.
    static Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    static Sequence NewSequence();

    // Calls `callback` after `delay` seconds of game time, or of real time when `unscaled`.
    // Killing it with completion calls it at once.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled);

    // Kill the tweens playing on their own (not those nested in sequences) whose target, or transform
    // for shortcuts, is `target`, or whose id is `id`; with `complete` they end first. Return how many.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    // Tweens playing on their own in the current runtime, paused ones included.
    static int ActiveCount();

private:
    static Tween Register(std::shared_ptr<Detail::TweenCore> core);
};

template <typename T, typename Getter, typename Setter>
Tween Tweens::To(const Ref<T>& target, Getter getter, Setter setter,
                 const std::decay_t<std::invoke_result_t<Getter&, T&>>& endValue, float duration) {
    using Value = std::decay_t<std::invoke_result_t<Getter&, T&>>;
    T* object = target.Get();
    if (!object) return Tween();
    Tween tween = To(std::function<Value()>([target, getter] {
                         T* live = target.Get();
                         return live ? Value(std::invoke(getter, *live)) : Value{};
                     }),
                     std::function<void(Value)>([target, setter](Value value) {
                         if (T* live = target.Get()) std::invoke(setter, *live, value);
                     }),
                     endValue, duration);
    tween.SetTarget(*object);
    return tween;
}

}  // namespace Engine
