#pragma once
// The state behind a tween handle: timing, loops, ease, links to engine objects and callbacks.
// Owned by the tween service while it plays on its own, or by the sequence it was added to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace Engine::Detail {

class SequenceCore;

// Update moves fire everything met on the way (sequence callbacks, nested completions);
// Goto moves (jumps, rewinds, completion by kill) only set values and call on-update.
enum class TweenMove { Update, Goto };

class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // What every frame reads comes first, so that a frame of a tween touches few cache lines.
    // State.
    double position = 0.0;  // time played since the delay ended, loops included
    double delayElapsed = 0.0;
    // Settings.
    double duration = 0.0;  // one loop
    double delay = 0.0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Eases::Default;
    bool unscaled = false;
    bool relative = false;
    // State.
    bool alive = true;
    bool paused = false;
    bool started = false;  // start values captured

private:
    bool m_hasGuard = false;
    bool m_hasTarget = false;

protected:
    bool m_isTweener = false;  // plays values (not a sequence)

public:
    SequenceCore* parent = nullptr;
    std::uint64_t bornFrame = 0;  // frame during which it was made (0: made between frames)

    // Settings most tweens never have, kept out of the tween's own memory.
    struct Extras {
        EaseFunction curve;  // used instead of `ease` when set
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void()> onKill;
        std::string id;
    };
    Extras& More() {
        if (!m_extras) m_extras = std::make_unique<Extras>();
        return *m_extras;
    }
    const Extras* MoreIfAny() const { return m_extras.get(); }
    bool HasOnUpdate() const { return m_extras && m_extras->onUpdate; }

    bool IsNested() const { return parent != nullptr; }
    // A tween of values (or of time alone); otherwise a sequence. Not virtual: the frame loop asks every tween.
    bool PlaysValues() const { return m_isTweener; }
    // Timing settings are fixed once the tween has started or joined a sequence.
    bool IsLocked() const { return started || parent != nullptr; }
    bool IsInfinite() const { return loops < 0 && duration > 0.0; }
    // Inline: every frame of every tween asks.
    double FullDuration() const {
        if (duration <= 0.0) return 0.0;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return duration * std::max(loops, 1);
    }
    int LoopAt(double time) const {
        if (duration <= 0.0) return 0;
        if (loops == 1 && time >= 0.0) return 0;  // most tweens: no division
        if (loops >= 0 && time >= FullDuration()) return std::max(loops, 1) - 1;
        const double loop = std::floor(time / duration);
        return loop >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(loop);
    }
    int CompletedLoops() const;
    float EaseAt(float t) const { return m_extras && m_extras->curve ? m_extras->curve(t) : Eases::Evaluate(ease, t); }

    // The engine objects the tween acts on: while any of them is gone, nothing of the tween runs.
    // `guard` is what a shortcut tween writes to; `target` is the caller's (also matched by kills).
    void SetGuard(Object& object);
    void SetTarget(Object& object);
    bool LinksAlive() const {
        return (!m_hasGuard || m_guard.Get() != nullptr) && (!m_hasTarget || m_target.Get() != nullptr);
    }
    bool HasLink(const Object& object) const;

    // A frame of a tween that plays on its own. Inline, for the frames of most tweens: one that plays once,
    // has started and is past its delay, calls nothing each frame and is not at its end only eases and sets.
    void Tick(double deltaTime) {
        if (IsPlain() && !paused && delayElapsed >= delay) {
            const double time = position + deltaTime;
            if (time < duration - kEndTolerance) {
                if (time != position) SetPlain(time);
                return;
            }
        }
        TickFully(deltaTime);
    }
    // GoTo, inline for the same tweens (a sequence moves its children every frame).
    void MoveTo(double time, TweenMove move) {
        if (IsPlain()) {
            SetPlain(time);
        } else {
            GoTo(time, move);
        }
    }
    // Moves the tween to `time` (clamped to its full duration), capturing start values first if needed.
    virtual void GoTo(double time, TweenMove move) = 0;
    // Stops it: with `complete`, first at its end with on-complete (a tween that loops forever stops where it is).
    void Kill(bool complete);
    // Played to its end: on-complete, then on-kill.
    void Finish();
    // One of its objects is gone: it stops without calling anything.
    void Silence() { MarkDead(); }
    // Whether it is still alive and all its objects are; when one of them is gone, it is silenced first.
    bool CanRunOn() {
        if (!alive) return false;
        if (LinksAlive()) return true;
        Silence();
        return false;
    }
    // The tween and everything nested in it read as ended from now on.
    virtual void MarkDead() { alive = false; }
    // Turns a value tween into one from the given value to the current one, applied at once.
    virtual bool MakeFrom() { return false; }
    virtual bool IsSequence() const { return false; }

protected:
    TweenCore() = default;
    // Frame deltas are floats summed in doubles; a tween this close to its end has reached it.
    static constexpr double kEndTolerance = 1e-6;
    // A tween of values sets them at eased progress `eased` of loop `loop` (non-zero only for incremental loops).
    virtual void Apply(float /*eased*/, int /*loop*/) {}
    // Calls a callback that may be replaced or may kill its tween while it runs.
    static void InvokeRepeating(std::function<void()>& callback);
    static void InvokeOnce(std::function<void()>& callback);
    // The callback of that name, when the tween has any.
    void InvokeRepeating(std::function<void()> Extras::*callback) {
        if (m_extras) InvokeRepeating((*m_extras).*callback);
    }
    void InvokeOnce(std::function<void()> Extras::*callback) {
        if (m_extras) InvokeOnce((*m_extras).*callback);
    }

private:
    void TickFully(double deltaTime);
    // A started value tween that plays once and calls nothing each frame: moving it only eases and sets.
    bool IsPlain() const {
        return m_isTweener && alive && started && loops == 1 && duration > 0.0 && !m_extras && LinksAlive();
    }
    // What GoTo does for such a tween.
    void SetPlain(double time) {
        position = std::clamp(time, 0.0, duration);
        Apply(Eases::Evaluate(ease, static_cast<float>(std::clamp(position / duration, 0.0, 1.0))), 0);
    }

    Ref<Object> m_guard;
    Ref<Object> m_target;
    std::unique_ptr<Extras> m_extras;

    friend class SequenceCore;
};

// A tween of values: loops, yoyo and ease mapped onto Apply().
class Tweener : public TweenCore {
public:
    void GoTo(double time, TweenMove move) final;

protected:
    Tweener() { m_isTweener = true; }
    // Captures start values (and resolves relative end values) when the tween starts.
    virtual void Startup() {}
    void Apply(float eased, int loop) override = 0;
};

// Nothing but time: a delayed call, whose callback is its on-complete.
class DelayTweener final : public Tweener {
protected:
    void Apply(float, int) override {}
};

}  // namespace Engine::Detail
