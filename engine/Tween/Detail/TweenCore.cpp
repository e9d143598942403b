/*
 * Carries a tween through its delay, start, loops and end. Frames that Tick cannot handle inline
 * go through TickFully, which uses up the delay, then has GoTo set the value and calls Finish at
 * the end. GoTo runs Startup on the first move only. Death is marked before the closing callbacks
 * run, so a kill from inside them does nothing.
 */
#include "engine/Tween/Detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Detail {

int TweenCore::CompletedLoops() const {
    if (!started) return 0;
    // LoopAt stays on the last loop at the end, so the total is returned here: 3 loops of 2 s at
    // position 6 give 3, not 2.
    if (duration <= 0.0 || (loops >= 0 && position >= FullDuration())) return std::max(loops, 1);
    return LoopAt(position);
}

void TweenCore::SetGuard(Object& object) {
    m_guard = Ref<Object>(object);
    m_hasGuard = true;
}

void TweenCore::SetTarget(Object& object) {
    m_target = Ref<Object>(object);
    m_hasTarget = true;
}

bool TweenCore::HasLink(const Object& object) const {
    return (m_hasGuard && m_guard.Get() == &object) || (m_hasTarget && m_target.Get() == &object);
}

void TweenCore::TickFully(double deltaTime) {
    if (!CanRunOn()) return;
    if (paused) return;
    if (delayElapsed < delay) {
        delayElapsed += deltaTime;
        if (delayElapsed < delay) return;
        // Only time past the delay is played: delay 1.0, elapsed 0.9 and a frame of 0.25 leave
        // 0.15.
        deltaTime = delayElapsed - delay;
        delayElapsed = delay;
    }
    const double full = FullDuration();
    double time = position + deltaTime;
    if (time >= full - kEndTolerance) time = full;
    // An unstarted tween goes on even when no time was added, since GoTo must still capture its
    // start values.
    if (started && time == position) return;
    GoTo(time, TweenMove::Update);
    if (alive && position >= full) Finish();
}

void TweenCore::Kill(bool complete) {
    if (!alive) return;
    if (complete && !IsInfinite()) {
        delayElapsed = delay;
        GoTo(FullDuration(), TweenMove::Goto);
        if (alive) Finish();
        return;
    }
    MarkDead();
    if (LinksAlive()) InvokeOnce(&Extras::onKill);
}

void TweenCore::Finish() {
    MarkDead();
    if (LinksAlive()) InvokeOnce(&Extras::onComplete);
    if (LinksAlive()) InvokeOnce(&Extras::onKill);
}

void TweenCore::InvokeRepeating(std::function<void()>& callback) {
    if (!callback) return;
    // Run a moved-out copy: the callback may replace itself, which would destroy it mid-call.
    std::function<void()> running = std::move(callback);
    running();
    // Put back unless the callback installed a successor while it ran.
    if (!callback) callback = std::move(running);
}

void TweenCore::InvokeOnce(std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
}

void Tweener::GoTo(double time, TweenMove /*move*/) {
    if (!CanRunOn()) return;
    if (!started) {
        started = true;
        Startup();
        if (!alive) return;
    }
    position = std::clamp(time, 0.0, FullDuration());
    // Most tweens play once: no loop to find (divisions are most of a frame's cost here).
    const int loop = loops == 1 ? 0 : LoopAt(position);
    float t = 1.0f;
    // With duration 2, 3 loops and position 5, loop is 2 and t is (5 - 4) / 2 = 0.5.
    if (duration > 0.0) t = static_cast<float>(std::clamp((position - loop * duration) / duration, 0.0, 1.0));
    // A yoyo of two loops therefore ends at t = 0, back on its start value.
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    Apply(EaseAt(t), loopType == LoopType::Incremental ? loop : 0);
    if (alive && HasOnUpdate() && LinksAlive()) InvokeRepeating(&Extras::onUpdate);
}

}  // namespace Engine::Detail
