/*
 * Builds a timeline of child tweens and callbacks, then plays it to whatever time GoTo is given.
 * Additions are checked first, then placed as items that set the timeline's length; the first GoTo
 * sorts them by start, and RunSegment relies on that order. GoTo cuts a move into one stretch per
 * loop, and RunSegment plays a stretch by moving the children and firing the callbacks it crosses.
 * The sequence shares ownership of its children, which point back to it through parent.
 */
#include "engine/Tween/Detail/SequenceCore.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine::Detail {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
    // Most sequences hold a few things: one block next to the sequence, not three as the list grows.
    m_items.reserve(4);
}

// Children may outlive the sequence through other owners, so their parent pointer is cleared
// before it can dangle.
SequenceCore::~SequenceCore() {
    for (Item& item : m_items) {
        if (item.tween) item.tween->parent = nullptr;
    }
}

bool SequenceCore::CanBuild() const {
    if (!alive) {
        LogTags::Tween.Warning("A sequence that has ended cannot be changed");
        return false;
    }
    if (IsLocked()) {
        LogTags::Tween.Warning("A sequence cannot be changed once it has started or joined another sequence");
        return false;
    }
    return true;
}

bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& tween) const {
    if (!CanBuild()) return false;
    if (!tween || !tween->alive) {
        LogTags::Tween.Warning("Only a tween that is still active can be added to a sequence");
        return false;
    }
    if (tween.get() == this) {
        LogTags::Tween.Warning("A sequence cannot be added to itself");
        return false;
    }
    if (tween->IsLocked()) {
        LogTags::Tween.Warning("A tween that has started or belongs to a sequence cannot be added to a sequence");
        return false;
    }
    return true;
}

void SequenceCore::Adopt(TweenCore& tween) {
    if (tween.loops < 0) {
        LogTags::Tween.Warning("A tween that loops forever plays its loop once inside a sequence");
        tween.loops = 1;
    }
    tween.parent = this;
}

bool SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    if (!CanNest(tween)) return false;
    // Adopt comes before FullDuration is read, because it may replace an endless loop count with
    // 1.
    Adopt(*tween);
    Item item;
    // The tween's own delay becomes part of its start: time 2 with delay 0.5 and length 1 runs
    // from 2.5 to 3.5.
    item.start = std::max(0.0, atTime) + tween->delay;
    item.length = tween->FullDuration();
    item.tween = tween;
    duration = std::max(duration, item.start + item.length);
    m_lastStart = item.start;
    m_items.push_back(std::move(item));
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanNest(tween)) return false;
    Adopt(*tween);
    Item item;
    item.start = tween->delay;
    item.length = tween->FullDuration();
    item.tween = tween;
    // Shifting before the new item is in the list leaves that item in place. A delay of 0.5 and a
    // length of 1 move the others by 1.5.
    Shift(item.start + item.length);
    m_lastStart = item.start;
    // At the front, the item stays ahead of others with the same start when the stable sort runs.
    m_items.insert(m_items.begin(), std::move(item));
    return true;
}

bool SequenceCore::InsertCallback(double atTime, std::function<void()> callback) {
    if (!CanBuild()) return false;
    // An empty callback counts as success but adds nothing, so LastStart is unchanged.
    if (!callback) return true;
    Item item;
    item.start = std::max(0.0, atTime);
    item.callback = std::make_unique<std::function<void()>>(std::move(callback));
    duration = std::max(duration, item.start);
    m_lastStart = item.start;
    m_items.push_back(std::move(item));
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanBuild()) return false;
    // The old end is kept as the interval's start: 2 seconds added to a length of 3 give LastStart
    // 3 and duration 5.
    m_lastStart = duration;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanBuild()) return false;
    Shift(std::max(0.0, seconds));
    m_lastStart = 0.0;
    return true;
}

void SequenceCore::Shift(double seconds) {
    for (Item& item : m_items) item.start += seconds;
    duration += seconds;
}

void SequenceCore::MarkDead() {
    alive = false;
    for (Item& item : m_items) {
        if (item.tween) item.tween->MarkDead();
    }
}

void SequenceCore::GoTo(double time, TweenMove move) {
    if (!CanRunOn()) return;
    const bool first = !started;
    if (first) {
        started = true;
        // Locked from now on: play in time order, insertion order among equals.
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
    }
    const double from = position;
    const double to = std::clamp(time, 0.0, FullDuration());
    // Stored before any child or callback runs, so code called from here already sees the new
    // position.
    position = to;
    if (duration <= 0.0) {
        // A timeline of instants plays once.
        if (first) RunSegment(0.0, 0.0, true, move);
    } else if (to >= from) {
        // Staying in place plays nothing, except on the first call, when items at the starting
        // position are still due.
        if (to == from && !first) return;
        const int fromLoop = LoopAt(from);
        const int toLoop = LoopAt(to);
        // A restarting timeline of length 2 moved from 1.5 to 4.5 plays 1.5 to 2, then 0 to 2,
        // then 0 to 0.5. A callback may end the sequence, hence the check of alive on each pass.
        for (int loop = fromLoop; loop <= toLoop && alive; ++loop) {
            const bool entering = loop != fromLoop;
            // A restarting loop first rewinds what the previous loop played, last things first.
            if (entering && loopType != LoopType::Yoyo) RunSegment(duration, 0.0, false, TweenMove::Goto);
            const double a = entering ? 0.0 : from - fromLoop * duration;
            const double b = loop == toLoop ? to - loop * duration : duration;
            // At a yoyo turn the callbacks there already fired on arrival.
            const bool inclusive = entering ? loopType != LoopType::Yoyo : (from == 0.0 && m_fireAtStart);
            // TimelineAt mirrors odd yoyo loops, so a can exceed b even when time moves forwards:
            // with length 2, local 0 to 0.5 becomes 2 to 1.5.
            RunSegment(TimelineAt(a, loop), TimelineAt(b, loop), inclusive, move);
        }
    } else {
        const int fromLoop = LoopAt(from);
        const int toLoop = LoopAt(to);
        for (int loop = fromLoop; loop >= toLoop && alive; --loop) {
            const bool entering = loop != fromLoop;
            // Puts the children at the end of the earlier loop before it is played in reverse; a
            // Goto move fires no callbacks on the way.
            if (entering && loopType != LoopType::Yoyo) RunSegment(0.0, duration, false, TweenMove::Goto);
            const double a = entering ? duration : from - fromLoop * duration;
            const double b = loop == toLoop ? to - loop * duration : 0.0;
            RunSegment(TimelineAt(a, loop), TimelineAt(b, loop), false, move);
        }
    }
    // A Goto to 0 makes callbacks at time 0 due again; any other move clears the flag.
    m_fireAtStart = move == TweenMove::Goto && to == 0.0;
    if (alive && HasOnUpdate() && LinksAlive()) InvokeRepeating(&Extras::onUpdate);
}

void SequenceCore::RunSegment(double a, double b, bool inclusive, TweenMove move) {
    const bool fire = move == TweenMove::Update;
    if (b >= a) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!CanRunOn()) return;
            Item& item = m_items[i];
            // The items are in time order: nothing from here on is reached yet.
            if (b < item.start) break;
            if (!item.tween) {
                if (fire && (a < item.start || (inclusive && a == item.start))) (*item.callback)();
                continue;
            }
            TweenCore& child = *item.tween;
            if (!child.alive) continue;
            // Capped at the length, so a child the move jumps over still lands on its end: start
            // 1, length 2 and b 5 give 2, not 4.
            const double local = std::min(b - item.start, item.length);
            if (child.started && local == child.position) continue;
            // Read before MoveTo changes the child, so onComplete marks the arrival at the end.
            const bool reachedBefore = child.started && child.position >= item.length;
            child.MoveTo(local, move);
            if (fire && child.alive && local >= item.length && !reachedBefore && LinksAlive() && child.LinksAlive())
                child.InvokeRepeating(&Extras::onComplete);
        }
    } else {
        // Last to first, so where children drive the same value, the earliest one writes last and
        // its value stands.
        for (size_t i = m_items.size(); i-- > 0;) {
            if (!CanRunOn()) return;
            Item& item = m_items[i];
            if (!item.tween) {
                if (fire && b <= item.start && item.start < a) (*item.callback)();
                continue;
            }
            TweenCore& child = *item.tween;
            // A child that never started has changed nothing that needs undoing.
            if (!child.alive || !child.started) continue;
            const double local = std::clamp(b - item.start, 0.0, item.length);
            if (local != child.position) child.GoTo(local, move);
        }
    }
}

}  // namespace Engine::Detail
