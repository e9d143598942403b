#pragma once
// Sequence: a tween made of other tweens and callbacks laid on a timeline; made by Tweens::NewSequence().
// Build it in the frame it is made (it plays from the next one and cannot change once started); each
// tween added becomes the sequence's to play, at its place plus its own delay. Append puts a tween at the
// current end of the timeline (after whatever lasts longest so far), Insert at a given time, Join at the
// start of the last thing added. Callbacks fire once each time the timeline crosses them, in time order,
// however long the frame; a yoyo loop crosses them again on its way back. Loops restart or yoyo the whole
// timeline (incremental plays as restart), and an ease set on a sequence (linear by default) warps its time.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& Join(const Tween& tween);
    // At the start, moving everything already there later by the tween's delay and duration.
    Sequence& Prepend(const Tween& tween);
    Sequence& PrependInterval(float seconds);

    // The settings of Tween, returning the sequence so that building can go on after them.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetEase(EaseFunction curve) {
        Tween::SetEase(std::move(curve));
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        Tween::SetLoops(loops, loopType);
        return *this;
    }
    Sequence& SetUpdate(bool unscaled) {
        Tween::SetUpdate(unscaled);
        return *this;
    }
    Sequence& SetTarget(Object& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetId(std::string id) {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback) {
        Tween::OnKill(std::move(callback));
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}
    friend class Tweens;
};

}  // namespace Engine
