/*
 * Builds tween cores from the arguments of the public calls and hands them to the current
 * runtime's service. For plain values and most transform shortcuts, MakeValue wraps a getter, a
 * setter and an end value in a ValueTweener, and Tied binds it to the transform if there is one.
 * Register then adds the core to the service and returns a handle. A null core means the tween was
 * refused; it passes through Tied and Register and comes out as an empty handle. Jumps, punches,
 * sequences and delays bring their own core types and join at Register.
 */
#include "engine/Tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Detail/JumpTweener.h"
#include "engine/Tween/Detail/PunchTweener.h"
#include "engine/Tween/Detail/SequenceCore.h"
#include "engine/Tween/Detail/ValueTweener.h"
#include "engine/Tween/TweenService.h"

namespace Engine {

namespace {

// Returns null when no runtime is current; each caller turns that into an empty handle, 0 or
// false.
TweenService* Service() {
    Runtime* runtime = Runtime::CurrentOrNull();
    ENGINE_FAIL_IF(!runtime, LogTags::Tween, "No runtime is running: no tween is made", nullptr);
    return &runtime->Service<TweenService>();
}

// Refuses a missing getter or setter at once, since calling an empty std::function in a later
// update would throw. A negative duration becomes 0: for -0.5, max(0.0, -0.5) gives 0.
template <typename T>
std::shared_ptr<Detail::TweenCore> MakeValue(std::function<T()> getter, std::function<void(T)> setter,
                                             const T& endValue, float duration) {
    ENGINE_FAIL_IF(!getter || !setter, LogTags::Tween, "A tween needs both a getter and a setter", nullptr);
    return std::make_shared<Detail::ValueTweener<T>>(std::move(getter), std::move(setter), endValue,
                                                     std::max(0.0, static_cast<double>(duration)));
}

// The start value is copied into the getter, so the tween reads a constant where other tweens read
// a live property.
template <typename T>
std::shared_ptr<Detail::TweenCore> MakeVirtual(const T& from, const T& to, float duration,
                                               std::function<void(T)> onValue) {
    // MakeValue would refuse an empty setter, so a callback that does nothing takes its place and
    // the tween is still made.
    if (!onValue) onValue = [](T) {};
    return MakeValue<T>([from] { return from; }, std::move(onValue), to, duration);
}

// Shortcut tweens write through a transform they are tied to, so they never run after it is gone.
std::shared_ptr<Detail::TweenCore> Tied(std::shared_ptr<Detail::TweenCore> core, Transform& transform) {
    // A core refused by MakeValue stays null and passes through. The others need the guard because
    // their lambdas hold a raw Transform pointer that does not keep the object alive.
    if (core) {
        core->SetGuard(transform);
        core->SetTarget(transform);
    }
    return core;
}

// Rotations added about axes: the tween runs Euler offsets from zero on top of the rotation at its start.
std::shared_ptr<Detail::TweenCore> MakeAxisAdd(Transform& transform, const Vector3& endEuler, float duration,
                                               bool local, bool aboutOwnAxes) {
    // The getter writes the start rotation here and the setter reads it. It is shared on the heap
    // because both lambdas are copied into std::function objects that outlive this call, and they
    // must go on seeing the same quaternion.
    auto start = std::make_shared<Quaternion>(Quaternions::Identity);
    Transform* t = &transform;
    // Reading has a side effect: it records the start rotation, so it has to run before the first
    // write, and once only. A second read midway would take the half-turned rotation as a new
    // start. The zero it returns makes the tweened values offsets.
    auto getter = [t, start, local] {
        *start = local ? t->LocalRotation() : t->Rotation();
        return Vector3(0.0f);
    };
    auto setter = [t, start, local, aboutOwnAxes](Vector3 euler) {
        // The offset is the whole turn so far, not one frame's share. Halfway to (0, 90, 0) it is
        // (0, 45, 0), applied to the stored start, so rounding errors do not pile up from frame to
        // frame.
        const Quaternion offset = Quaternions::Euler(euler);
        // The order of the product picks the axes: with the offset on the right it turns about the
        // object's own axes, on the left about those of the parent when local, or of the world.
        const Quaternion rotation = aboutOwnAxes ? *start * offset : offset * *start;
        if (local) {
            t->SetLocalRotation(rotation);
        } else {
            t->SetRotation(rotation);
        }
    };
    return Tied(MakeValue<Vector3>(getter, setter, endEuler, duration), transform);
}

// The mode decides what is interpolated. FastBeyond360 and the axis modes run Euler angles as
// plain numbers, so going from 0 to 720 makes two full turns. Fast runs quaternions, in which 720
// degrees is the same orientation as 0 and nothing would turn.
std::shared_ptr<Detail::TweenCore> MakeRotate(Transform& transform, const Vector3& endEuler, float duration,
                                              RotateMode mode, bool local) {
    Transform* t = &transform;
    switch (mode) {
        case RotateMode::FastBeyond360: {
            // The angles are taken as the transform reports them and no shorter way is sought:
            // from 350 to 10 the value falls through 180, a turn of 340 degrees and not 20.
            auto getter = [t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); };
            auto setter = [t, local](Vector3 euler) {
                if (local) {
                    t->SetLocalEulerAngles(euler);
                } else {
                    t->SetEulerAngles(euler);
                }
            };
            return Tied(MakeValue<Vector3>(getter, setter, endEuler, duration), transform);
        }
        case RotateMode::WorldAxisAdd: return MakeAxisAdd(transform, endEuler, duration, local, false);
        case RotateMode::LocalAxisAdd: return MakeAxisAdd(transform, endEuler, duration, local, true);
        // Fast leaves the switch for the quaternion tween below, as would a value that has no case
        // here.
        case RotateMode::Fast: break;
    }
    auto getter = [t, local] { return local ? t->LocalRotation() : t->Rotation(); };
    auto setter = [t, local](Quaternion q) {
        if (local) {
            t->SetLocalRotation(q);
        } else {
            t->SetRotation(q);
        }
    };
    // The end angles are turned into one orientation up front, so from 0 an end of 270 is reached
    // as -90, by the short way.
    return Tied(MakeValue<Quaternion>(getter, setter, Quaternions::Euler(endEuler), duration), transform);
}

// One axis of a position; the others are read back at every step.
std::shared_ptr<Detail::TweenCore> MakeAxisMove(Transform& transform, int axis, float endValue, float duration,
                                                bool local) {
    Transform* t = &transform;
    // The axis indexes the vector directly and is not checked, so it must be 0, 1 or 2.
    auto getter = [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; };
    auto setter = [t, axis, local](float value) {
        Vector3 position = local ? t->LocalPosition() : t->Position();
        // Only this component changes. If MoveX has just written (3, 0, 0) and a MoveY then sets
        // 2, the result is (3, 2, 0), so moves on different axes can run together.
        position[axis] = value;
        if (local) {
            t->SetLocalPosition(position);
        } else {
            t->SetPosition(position);
        }
    };
    return Tied(MakeValue<float>(getter, setter, endValue, duration), transform);
}

}  // namespace

Tween Tweens::Register(std::shared_ptr<Detail::TweenCore> core) {
    // A refused core stops here, before the service is asked for.
    if (!core) return Tween();
    TweenService* service = Service();
    if (!service) return Tween();
    // The handle has to be made first: the move in the next line leaves core empty.
    Tween handle(core);
    service->Add(std::move(core));
    return handle;
}

// Nothing guards this tween, so whatever the two callables capture by reference or pointer must
// last as long as it plays, or the tween must be killed first. The same holds for the other
// overloads that take a getter and a setter.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Register(MakeValue<float>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& endValue,
                 float duration) {
    return Register(MakeValue<Vector2>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                 float duration) {
    return Register(MakeValue<Vector3>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, const Quaternion& endValue,
                 float duration) {
    return Register(MakeValue<Quaternion>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                 float duration) {
    return Register(MakeValue<Color>(std::move(getter), std::move(setter), endValue, duration));
}

// The Value overloads have no target either, so Kill by object cannot find these tweens unless one
// is set on the handle; an id works as well.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Register(MakeVirtual<float>(from, to, duration, std::move(onValue)));
}

Tween Tweens::Value(const Vector2& from, const Vector2& to, float duration, std::function<void(Vector2)> onValue) {
    return Register(MakeVirtual<Vector2>(from, to, duration, std::move(onValue)));
}

Tween Tweens::Value(const Vector3& from, const Vector3& to, float duration, std::function<void(Vector3)> onValue) {
    return Register(MakeVirtual<Vector3>(from, to, duration, std::move(onValue)));
}

Tween Tweens::Value(const Color& from, const Color& to, float duration, std::function<void(Color)> onValue) {
    return Register(MakeVirtual<Color>(from, to, duration, std::move(onValue)));
}

// Writes all three axes at each step, so unlike MoveX it overrides other changes to the position
// made meanwhile. When two such tweens run on one transform, the last to write in a frame wins.
Tween Tweens::Move(Transform& transform, const Vector3& endValue, float duration) {
    Transform* t = &transform;
    return Register(Tied(
        MakeValue<Vector3>([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, endValue, duration),
        transform));
}

// The number picks the axis (0 is x, 1 is y, 2 is z) and the last argument the space, where false
// means world.
Tween Tweens::MoveX(Transform& transform, float endValue, float duration) {
    return Register(MakeAxisMove(transform, 0, endValue, duration, false));
}

Tween Tweens::MoveY(Transform& transform, float endValue, float duration) {
    return Register(MakeAxisMove(transform, 1, endValue, duration, false));
}

Tween Tweens::MoveZ(Transform& transform, float endValue, float duration) {
    return Register(MakeAxisMove(transform, 2, endValue, duration, false));
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& endValue, float duration) {
    Transform* t = &transform;
    return Register(Tied(MakeValue<Vector3>([t] { return t->LocalPosition(); },
                                            [t](Vector3 p) { t->SetLocalPosition(p); }, endValue, duration),
                         transform));
}

// The end value is relative to the parent: under an unrotated, unscaled parent at x = 10, an end
// value of 3 leaves the object at world x = 13.
Tween Tweens::LocalMoveX(Transform& transform, float endValue, float duration) {
    return Register(MakeAxisMove(transform, 0, endValue, duration, true));
}

Tween Tweens::LocalMoveY(Transform& transform, float endValue, float duration) {
    return Register(MakeAxisMove(transform, 1, endValue, duration, true));
}

Tween Tweens::LocalMoveZ(Transform& transform, float endValue, float duration) {
    return Register(MakeAxisMove(transform, 2, endValue, duration, true));
}

Tween Tweens::Rotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return Register(MakeRotate(transform, endEuler, duration, mode, false));
}

// A quaternion holds an orientation and not a number of turns, so there is no mode to choose; this
// does what Fast does, without the conversion from Euler angles.
Tween Tweens::Rotate(Transform& transform, const Quaternion& endValue, float duration) {
    Transform* t = &transform;
    return Register(Tied(MakeValue<Quaternion>([t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                               endValue, duration),
                         transform));
}

// With WorldAxisAdd the added turn is about the parent's axes here, because the offset is
// multiplied onto the local rotation.
Tween Tweens::LocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return Register(MakeRotate(transform, endEuler, duration, mode, true));
}

Tween Tweens::LocalRotate(Transform& transform, const Quaternion& endValue, float duration) {
    Transform* t = &transform;
    return Register(Tied(MakeValue<Quaternion>([t] { return t->LocalRotation(); },
                                               [t](Quaternion q) { t->SetLocalRotation(q); }, endValue, duration),
                         transform));
}

Tween Tweens::Scale(Transform& transform, const Vector3& endValue, float duration) {
    Transform* t = &transform;
    return Register(Tied(MakeValue<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                                            endValue, duration),
                         transform));
}

// The number is an end value for each axis, not a factor: a scale of (1, 3, 1) tweened to 2 ends
// at (2, 2, 2) and loses its proportions.
Tween Tweens::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue), duration);
}

// The core receives the transform itself, so this does not go through Tied. The jump power and
// count are passed on as given; only the duration is clamped.
Tween Tweens::Jump(Transform& transform, const Vector3& endPosition, float jumpPower, int numJumps, float duration) {
    return Register(std::make_shared<Detail::JumpTweener>(transform, endPosition, jumpPower, numJumps,
                                                          std::max(0.0, static_cast<double>(duration))));
}

// The three punches share one core class and differ only in the channel, which names the local
// property to act on.
Tween Tweens::PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Register(std::make_shared<Detail::PunchTweener>(transform, Detail::PunchTweener::Channel::LocalPosition,
                                                           punch, std::max(0.0, static_cast<double>(duration)), vibrato,
                                                           elasticity));
}

Tween Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Register(std::make_shared<Detail::PunchTweener>(transform, Detail::PunchTweener::Channel::LocalScale, punch,
                                                           std::max(0.0, static_cast<double>(duration)), vibrato,
                                                           elasticity));
}

Tween Tweens::PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Register(std::make_shared<Detail::PunchTweener>(transform, Detail::PunchTweener::Channel::LocalRotation,
                                                           punch, std::max(0.0, static_cast<double>(duration)), vibrato,
                                                           elasticity));
}

// The sequence is registered while still empty and is filled through the returned handle. Register
// gives back a plain Tween and has moved the core away, so the core is fetched again from that
// handle to wrap it as a Sequence.
Sequence Tweens::NewSequence() {
    Tween handle = Register(std::make_shared<Detail::SequenceCore>());
    return Sequence(handle.Lock());
}

// A delay is a tween that lasts as long as the wait and has the callback as its completion, which
// is why killing it with completion fires the callback.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    auto core = std::make_shared<Detail::DelayTweener>();
    // A negative delay becomes 0. Even then the callback does not run inside this call, because
    // Register only adds the core to the service.
    core->duration = std::max(0.0, static_cast<double>(delay));
    core->unscaled = unscaled;
    core->More().onComplete = std::move(callback);
    return Register(std::move(core));
}

// The result is 0 both when nothing matched and when no runtime is current.
int Tweens::Kill(const Object& target, bool complete) {
    TweenService* service = Service();
    return service ? service->Kill(target, complete) : 0;
}

int Tweens::Kill(std::string_view id, bool complete) {
    TweenService* service = Service();
    return service ? service->Kill(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenService* service = Service();
    return service ? service->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
    TweenService* service = Service();
    return service && service->IsTweening(target);
}

int Tweens::ActiveCount() {
    TweenService* service = Service();
    // Counted afresh by walking both lists of the service, so the cost grows with the number of
    // tweens.
    return service ? static_cast<int>(service->ActiveCount()) : 0;
}

}  // namespace Engine
