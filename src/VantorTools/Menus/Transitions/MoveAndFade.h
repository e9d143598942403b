#pragma once
// Moves and fades the body at once, each channel with its own delay, duration and curve, over real time.
#include "VantorTools/Menus/Transitions/FadingTransition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Transitions {

struct MoveFadeProperties : FadeProperties {
    float MoveDelay = 0.0f;
    float MoveDuration = 0.25f;
    Engine::AnimationCurve MoveCurve;
    Engine::Vector2 FromPosition{0.0f, 0.0f};  // in body sizes
    Engine::Vector2 ToPosition{0.0f, 0.0f};

    float TotalDuration() const { return TotalWith(MoveDelay, MoveDuration); }
};

class MoveAndFade : public FadingTransition<Transitions::MoveFadeProperties> {
    ENGINE_REFLECTABLE();

public:
    using MoveFadeProperties = Transitions::MoveFadeProperties;

protected:
    std::vector<Channel> Channels(const Body& body) const override;
};

}  // namespace VantorTools::Menus::Transitions
