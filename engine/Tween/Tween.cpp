/*
 * Implements the tween handle, which holds its core weakly and so never keeps a tween alive beyond
 * a call. Each method locks the core through the helper that matches its rule: Live for settings
 * that may change during play, Unlocked for timing settings, Controllable for playback, and plain
 * Lock for queries. A null result turns the call into a no-op or a neutral value.
 */
#include "engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Tween/Detail/TweenCore.h"

namespace Engine {

bool Tween::IsActive() const {
    const auto core = Lock();
    // The links are checked as well, because alive stays true after an object is destroyed until
    // the core next runs its own check.
    return core && core->alive && core->LinksAlive();
}

bool Tween::IsPlaying() const {
    const auto core = Lock();
    return core && core->alive && core->LinksAlive() && !core->paused;
}

bool Tween::IsNested() const {
    const auto core = Lock();
    return core && core->IsNested();
}

std::shared_ptr<Detail::TweenCore> Tween::Live() const {
    auto core = Lock();
    return core && core->alive ? core : nullptr;
}

// An ended tween is refused silently, while a nested one is refused with a warning, as moving it
// alone would put it out of step with its sequence.
std::shared_ptr<Detail::TweenCore> Tween::Controllable(const char* operation) const {
    auto core = Lock();
    if (!core || !core->alive) return nullptr;
    if (core->IsNested()) {
        LogTags::Tween.Warning(std::string(operation) + " refused: the tween is played by its sequence");
        return nullptr;
    }
    return core;
}

std::shared_ptr<Detail::TweenCore> Tween::Unlocked(const char* setting) const {
    auto core = Lock();
    if (!core || !core->alive) return nullptr;
    if (core->IsLocked()) {
        LogTags::Tween.Warning(std::string(setting) + " refused: the tween has started or joined a sequence");
        return nullptr;
    }
    return core;
}

void Tween::Kill(bool complete) {
    // The local pointer keeps the core in memory while its callbacks run, even if one of them
    // drops its last other owner.
    if (auto core = Controllable("Kill")) core->Kill(complete);
}

void Tween::Pause() {
    if (auto core = Controllable("Pause")) core->paused = true;
}

void Tween::Play() {
    if (auto core = Controllable("Play")) core->paused = false;
}

void Tween::TogglePause() {
    if (auto core = Controllable("TogglePause")) core->paused = !core->paused;
}

void Tween::Restart() {
    auto core = Controllable("Restart");
    if (!core) return;
    core->delayElapsed = 0.0;
    core->paused = false;
    // An unstarted tween is left alone, since GoTo would capture its start values before the delay
    // has passed. A started one keeps the values it captured the first time.
    if (core->started) core->GoTo(0.0, Detail::TweenMove::Goto);
}

void Tween::Goto(float time, bool andPlay) {
    auto core = Controllable("Goto");
    if (!core) return;
    // Counts the delay as served; otherwise the following frames would wait out the rest of it
    // before moving on.
    core->delayElapsed = core->delay;
    core->GoTo(std::max(0.0, static_cast<double>(time)), Detail::TweenMove::Goto);
    // GoTo can end the tween, through a lost object or an on-update callback that kills it.
    if (!core->alive) return;
    core->paused = !andPlay;
    // A tween that loops forever has an infinite full duration, so a finite time never finishes
    // it.
    if (core->position >= core->FullDuration()) core->Finish();
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Unlocked("SetDelay")) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) {
        core->ease = ease == Ease::Unset ? (core->IsSequence() ? Ease::Linear : Eases::Default) : ease;
        // EaseAt prefers a curve to the named ease, so an old curve has to go. Extras are not
        // created just to clear it, because having them takes a tween off the inline frame path.
        if (core->MoreIfAny()) core->More().curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (!curve) return SetEase(Ease::Unset);
    if (auto core = Live()) core->More().curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (auto core = Unlocked("SetLoops")) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 loops forever and 0 plays once.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto core = Live()) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Must come before From, which reads this flag at once and fixes both ends; a later change has
    // no effect on them.
    if (auto core = Unlocked("SetRelative")) core->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (auto core = Unlocked("From")) {
        // With a current value of 10 and a given value of 3, this plays from 3 to 10, or from 13
        // to 10 when relative.
        if (!core->MakeFrom()) LogTags::Tween.Warning("From applies to value tweens only");
    }
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (auto core = Live()) core->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto core = Live()) core->More().id = std::move(id);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Live()) core->More().onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->More().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = Live()) core->More().onKill = std::move(callback);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    const auto core = Lock();
    if (!core) return 0.0f;
    return static_cast<float>(includeLoops ? core->FullDuration() : core->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    const auto core = Lock();
    if (!core) return 0.0f;
    if (includeLoops || core->duration <= 0.0) return static_cast<float>(core->position);
    // With 3 loops of 2 s, position 5 gives 5 - 2 * 2 = 1. At position 6 the loop is still 2, so
    // the result is a full 2 and not 0.
    return static_cast<float>(core->position - core->LoopAt(core->position) * core->duration);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const auto core = Lock();
    if (!core) return 0.0f;
    // Without a duration there is nothing to divide by, so the share jumps from 0 to 1 at the
    // start.
    if (core->duration <= 0.0) return core->started ? 1.0f : 0.0f;
    if (includeLoops && !core->IsInfinite()) return static_cast<float>(core->position / core->FullDuration());
    return static_cast<float>((core->position - core->LoopAt(core->position) * core->duration) / core->duration);
}

float Tween::Delay() const {
    const auto core = Lock();
    return core ? static_cast<float>(core->delay) : 0.0f;
}

int Tween::Loops() const {
    const auto core = Lock();
    return core ? core->loops : 0;
}

int Tween::CompletedLoops() const {
    const auto core = Lock();
    return core ? core->CompletedLoops() : 0;
}

std::string Tween::Id() const {
    const auto core = Lock();
    return core && core->MoreIfAny() ? core->MoreIfAny()->id : std::string();
}

bool operator==(const Tween& a, const Tween& b) {
    // Compares ownership instead of locked pointers, so handles to two different tweens stay
    // unequal after both are gone. Two empty handles are equal.
    return !a.m_core.owner_before(b.m_core) && !b.m_core.owner_before(a.m_core);
}

}  // namespace Engine
