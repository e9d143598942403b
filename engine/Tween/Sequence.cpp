/*
 * Turns the chained building calls on a handle into insertions on the sequence core's timeline.
 * Each call locks the weak handle, checks that it holds a sequence and passes the work on; if
 * either step fails, the call does nothing and the chain continues. The locked pointer keeps the
 * core in memory until the call is over.
 */
#include "engine/Tween/Sequence.h"

#include <memory>

#include "engine/Tween/Detail/SequenceCore.h"

namespace Engine {

namespace {
std::shared_ptr<Detail::SequenceCore> AsSequence(const std::shared_ptr<Detail::TweenCore>& core) {
    if (!core || !core->IsSequence()) return nullptr;
    // The unchecked cast rests on IsSequence, so only a SequenceCore may answer true to it.
    return std::static_pointer_cast<Detail::SequenceCore>(core);
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // The end is read at the time of the call, so the order of Append calls sets the order of
    // play.
    if (auto sequence = AsSequence(Lock())) sequence->Insert(sequence->duration, tween.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto sequence = AsSequence(Lock())) sequence->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto sequence = AsSequence(Lock())) sequence->InsertCallback(sequence->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto sequence = AsSequence(Lock())) sequence->Insert(atTime, tween.Lock());
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto sequence = AsSequence(Lock())) sequence->InsertCallback(atTime, std::move(callback));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Starts alongside the last thing added instead of at the end of the timeline, so it depends
    // on what was added just before.
    if (auto sequence = AsSequence(Lock())) sequence->Insert(sequence->LastStart(), tween.Lock());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto sequence = AsSequence(Lock())) sequence->Prepend(tween.Lock());
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto sequence = AsSequence(Lock())) sequence->PrependInterval(seconds);
    return *this;
}

}  // namespace Engine
