/*
 * Owns the tweens of a runtime while they play and advances them once per frame. Add puts a tween
 * in m_tweens, or in m_added while Update walks the list; Update ticks the ones that are alive and
 * not nested, then merges the two lists, through Compact when something has to leave. The kill
 * calls share KillWhere, which ends tweens in place and leaves their removal to a later Update.
 * The queries read both lists, so a tween made by a callback counts at once.
 */
#include "engine/Tween/TweenService.h"

#include <algorithm>

#include "engine/Tween/Detail/SequenceCore.h"
#include "engine/Tween/Detail/TweenCore.h"

namespace Engine {

TweenService::TweenService() = default;

// Shutdown may have run already; a second pass meets only what was added since.
TweenService::~TweenService() { OnShutdown(); }

void TweenService::OnAfterRoutines() {
    Runtime& runtime = Runtime::Current();
    Update(runtime.DeltaTime(), runtime.UnscaledDeltaTime());
}

void TweenService::OnShutdown() {
    // Every tween is marked dead before the first is destroyed, because the destructors that run
    // below may reach other tweens.
    for (auto& tween : m_tweens) tween->MarkDead();
    for (auto& tween : m_added) tween->MarkDead();
    std::vector<std::shared_ptr<Detail::TweenCore>> tweens;
    tweens.swap(m_tweens);
    std::vector<std::shared_ptr<Detail::TweenCore>> added;
    added.swap(m_added);
    // Destroyed here, outside the lists: a callback's captures may make tweens as they go.
}

void TweenService::Add(std::shared_ptr<Detail::TweenCore> tween) {
    // Stamped only inside a step, so that Update can recognise a tween made earlier in the same
    // frame.
    if (const Runtime* runtime = Runtime::CurrentOrNull(); runtime && runtime->IsStepping()) {
        tween->bornFrame = runtime->FrameCount();
    }
    (m_updating ? m_added : m_tweens).push_back(std::move(tween));
}

void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
    const Runtime* runtime = Runtime::CurrentOrNull();
    // Zero means no step is running and turns off the birth check below.
    const std::uint64_t frame = runtime && runtime->IsStepping() ? runtime->FrameCount() : 0;
    m_updating = true;
    // Callbacks may add tweens (to m_added) and kill any tween, but nothing leaves m_tweens until Compact.
    bool anyGone = false;
    const size_t count = m_tweens.size();
    // Each tween is its own allocation: ask for the ones a few steps ahead while this one plays, and for what
    // the sequences among them point to a few steps after that.
    constexpr size_t kPrefetchAhead = 8;
    constexpr size_t kPrefetchNestedAhead = 4;
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) __builtin_prefetch(m_tweens[i + kPrefetchAhead].get());
        // At i = 4 the loop requests tween 12 and reads tween 8, which it requested at i = 0.
        if (i + kPrefetchNestedAhead < count) {
            const Detail::TweenCore& ahead = *m_tweens[i + kPrefetchNestedAhead];
            // The cast has no run-time check: a core type whose PlaysValues returns false must be
            // a SequenceCore.
            if (!ahead.PlaysValues()) static_cast<const Detail::SequenceCore&>(ahead).Prefetch();
        }
        Detail::TweenCore& tween = *m_tweens[i];
        // A tween nested after it was added here is played by its sequence, so it leaves this list
        // just as a dead one does.
        if (!tween.alive || tween.IsNested()) {
            anyGone = true;
            continue;
        }
        // A tween made by a routine in frame 12 is passed over in that frame's update and first
        // ticks in frame 13.
        if (frame != 0 && tween.bornFrame == frame) continue;
        tween.Tick(tween.unscaled ? unscaledDeltaTime : deltaTime);
        anyGone = anyGone || !tween.alive;
    }
    m_updating = false;
    if (anyGone) {
        Compact();
    } else {
        for (auto& tween : m_added) m_tweens.push_back(std::move(tween));
        m_added.clear();
    }
}

void TweenService::Compact() {
    auto keep = m_tweens.begin();
    for (auto it = m_tweens.begin(); it != m_tweens.end(); ++it) {
        if ((*it)->alive && !(*it)->IsNested()) {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        } else {
            m_dropped.push_back(std::move(*it));
        }
    }
    // Each slot from keep on has been moved from, so the erase destroys no tween.
    m_tweens.erase(keep, m_tweens.end());
    for (auto& tween : m_added) m_tweens.push_back(std::move(tween));
    m_added.clear();
    // Freed last: destroying a tween's callbacks runs their captures' destructors.
    m_dropped.clear();
}

// Treats both lists as one run of indices: with 3 tweens and 2 added, i = 4 reads m_added[1]. A
// tween already ended by an earlier completion fails the alive test and is not counted.
template <typename Match>
int TweenService::KillWhere(Match match, bool complete) {
    // Indices, and only the tweens there were at the start: completions may add tweens to either list.
    int killed = 0;
    const size_t tweens = m_tweens.size();
    const size_t added = m_added.size();
    for (size_t i = 0; i < tweens + added; ++i) {
        Detail::TweenCore& tween = i < tweens ? *m_tweens[i] : *m_added[i - tweens];
        if (!tween.alive || tween.IsNested() || !match(tween)) continue;
        tween.Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenService::Kill(const Object& target, bool complete) {
    return KillWhere([&](const Detail::TweenCore& tween) { return tween.HasLink(target); }, complete);
}

int TweenService::Kill(std::string_view id, bool complete) {
    return KillWhere(
        [&](const Detail::TweenCore& tween) {
            // The data that holds the id may be absent. An empty id matches nothing, not even an
            // empty argument.
            const auto* more = tween.MoreIfAny();
            return more && !more->id.empty() && more->id == id;
        },
        complete);
}

int TweenService::KillAll(bool complete) {
    return KillWhere([](const Detail::TweenCore&) { return true; }, complete);
}

bool TweenService::IsTweening(const Object& target) const {
    auto playing = [&](const std::shared_ptr<Detail::TweenCore>& tween) {
        // A tween whose linked object is gone is left out even while it is still flagged alive.
        return tween->alive && !tween->IsNested() && tween->LinksAlive() && tween->HasLink(target);
    };
    return std::any_of(m_tweens.begin(), m_tweens.end(), playing) ||
           std::any_of(m_added.begin(), m_added.end(), playing);
}

std::size_t TweenService::ActiveCount() const {
    auto playing = [](const std::shared_ptr<Detail::TweenCore>& tween) {
        return tween->alive && !tween->IsNested() && tween->LinksAlive();
    };
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), playing) +
                                    std::count_if(m_added.begin(), m_added.end(), playing));
}

}  // namespace Engine
