#pragma once
// Tween: a handle to a running tween, made by Tweens. It reads as inactive once the tween has completed,
// been killed, or lost the engine object it acts on; controls and settings on an inactive handle do nothing.
// Settings return the handle so that they chain: Tweens::Move(t, p, 1).SetEase(Ease::Linear).OnComplete(f).
//
// A tween plays from the frame after it was made, for its delay, then `Duration(true)` seconds. Reaching its
// end it takes its exact end value, then calls on-complete, then on-kill. Callbacks may make and kill tweens,
// this one included. A tween added to a sequence is played by that sequence: its own controls (kill, pause,
// goto...) are refused, and of its callbacks on-update and on-complete (each time the sequence completes it)
// still run.
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace Engine {

namespace Detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;  // active and not paused
    bool IsNested() const;   // played by a sequence

    // Stops the tween. With `complete` it first jumps to its end (values only, as Goto) and calls
    // on-complete; a tween that loops forever has no end and stops where it is. On-kill follows either way.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start value, delay included, and playing.
    void Restart();
    // Jumps to a time (after the delay, loops included) and pauses there unless `andPlay`. Going past the
    // end completes the tween. Sequence callbacks jumped over do not fire.
    void Goto(float time, bool andPlay = false);

    // Timing settings (delay, loops, relative, from) apply only before the tween starts and before it joins
    // a sequence; later calls are refused with a warning.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);  // a custom ease; an empty one means the default ease
    // loops: 1 plays once, -1 forever.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Unscaled tweens play in real time, ignoring the time scale. Ignored inside sequences.
    Tween& SetUpdate(bool unscaled);
    // The end value is an offset from the start value (for rotations: about the start rotation's axes).
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one instead: the value is set at once.
    Tween& From();
    // Ties the tween to an engine object: it stops silently (no callback) once the object is destroyed,
    // and Tweens::Kill(object) finds it. Transform shortcuts are tied to their transform already.
    Tween& SetTarget(Object& target);
    Tween& SetId(std::string id);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Seconds of one loop, or of all loops (+infinity when looping forever); the delay is not included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    // Elapsed over duration, in [0, 1]; for a tween looping forever, the share of the current loop.
    float ElapsedPercentage(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    std::string Id() const;

    // Forgets the tween (which plays on).
    void Reset() { m_core.reset(); }
    friend bool operator==(const Tween& a, const Tween& b);

protected:
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : m_core(core) {}
    std::shared_ptr<Detail::TweenCore> Lock() const { return m_core.lock(); }
    std::shared_ptr<Detail::TweenCore> Live() const;
    // The tween if it is active and may be controlled on its own.
    std::shared_ptr<Detail::TweenCore> Controllable(const char* operation) const;
    std::shared_ptr<Detail::TweenCore> Unlocked(const char* setting) const;

    friend class Tweens;
    friend class Sequence;

private:
    std::weak_ptr<Detail::TweenCore> m_core;
};

}  // namespace Engine
