#pragma once
// The kinds that fade the body while they animate one more property of it, each half with its own delay,
// duration and curve. The fade half's fields are the same in every such kind.
#include <algorithm>
#include <vector>

#include "VantorTools/Menus/Transitions/ChannelTransition.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

struct FadeProperties {
    float FromAlpha = 0.0f;
    float ToAlpha = 1.0f;
    float FadeDelay = 0.0f;
    float FadeDuration = 0.25f;
    Engine::AnimationCurve FadeCurve;

    Channel FadeChannel() const { return Channel::Alpha(FadeDelay, FadeDuration, FadeCurve, FromAlpha, ToAlpha); }
    // How long a run lasts when the other half starts after `delay` and lasts `duration`.
    float TotalWith(float delay, float duration) const { return std::max(FadeDelay + FadeDuration, delay + duration); }
};

// `P` is a FadeProperties with the other half's fields.
template <typename P>
class FadingTransition : public ChannelTransition {
public:
    P& Properties() { return _properties; }
    const P& Properties() const { return _properties; }

protected:
    P _properties;
};

}  // namespace VantorTools::Menus::Transitions
