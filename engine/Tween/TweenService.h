#pragma once
// Plays every tween that is not nested in a sequence, once per frame after the routines: scaled tweens
// by the frame's game time, unscaled ones by its real time. Made by the first tween of a runtime.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/Runtime.h"

namespace Engine {

namespace Detail {
class TweenCore;
}

class TweenService final : public RuntimeService {
public:
    TweenService();
    ~TweenService() override;

    void OnAfterRoutines() override;
    // Tweens stop without calling back: the objects they would call are going.
    void OnShutdown() override;

    // One frame of every playing tween. A tween made during this frame (before the update) waits for the
    // next one, so that its first step is time that passed after it was made.
    void Update(float deltaTime, float unscaledDeltaTime);

    void Add(std::shared_ptr<Detail::TweenCore> tween);

    // Kills (completing them first when asked) the tweens playing on their own that match; returns how many.
    int Kill(const Object& target, bool complete);
    int Kill(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    // Tweens playing on their own (paused ones included), not counting those nested in sequences.
    std::size_t ActiveCount() const;

private:
    template <typename Match>
    int KillWhere(Match match, bool complete);
    void Compact();

    std::vector<std::shared_ptr<Detail::TweenCore>> m_tweens;
    std::vector<std::shared_ptr<Detail::TweenCore>> m_added;  // made while the update runs
    std::vector<std::shared_ptr<Detail::TweenCore>> m_dropped;
    bool m_updating = false;
};

}  // namespace Engine
