#pragma once
// A timeline of nested tweens and callbacks. Its `duration` is the timeline's length (one loop).
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween/Detail/TweenCore.h"

namespace Engine::Detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    // Building; each returns false (and logs why) when the sequence or the tween cannot take part.
    bool Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double atTime, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    // Where Join puts a tween: the start of the last thing added.
    double LastStart() const { return m_lastStart; }

    void GoTo(double time, TweenMove move) override;
    // Asks for the memory a frame of the sequence will read next: its items and its first tween.
    void Prefetch() const {
        if (m_items.empty()) return;
        __builtin_prefetch(m_items.data());
        if (const TweenCore* first = m_items.front().tween.get()) __builtin_prefetch(first);
    }
    void MarkDead() override;
    bool IsSequence() const override { return true; }

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        // Out of line: every frame walks the items, and a callback is rare among them.
        std::unique_ptr<std::function<void()>> callback;
    };

    bool CanBuild() const;
    bool CanNest(const std::shared_ptr<TweenCore>& tween) const;
    void Adopt(TweenCore& tween);
    void Shift(double seconds);
    // Timeline time of loop-local time `local` in loop `loop` (yoyo loops run backwards, then the ease).
    double TimelineAt(double local, int loop) const {
        double time = std::clamp(local, 0.0, duration);
        if (loopType == LoopType::Yoyo && (loop & 1)) time = duration - time;
        if (ease == Ease::Linear && !(m_extras && m_extras->curve)) return time;
        return static_cast<double>(EaseAt(static_cast<float>(time / duration))) * duration;
    }
    // Plays the timeline from a to b (either direction). Callbacks fire when crossed: going forwards on
    // (a, b], also at a itself when `inclusive`; going backwards on [b, a).
    void RunSegment(double a, double b, bool inclusive, TweenMove move);

    std::vector<Item> m_items;
    double m_lastStart = 0.0;
    bool m_fireAtStart = true;  // callbacks at time 0 are still due when playing on from position 0
};

}  // namespace Engine::Detail
