#pragma once
// Fades and scales the body at once, each channel with its own delay, duration and curve, over real time.
#include "VantorTools/Menus/Transitions/FadingTransition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Transitions {

struct PopProperties : FadeProperties {
    float ScaleDelay = 0.0f;
    float ScaleDuration = 0.25f;
    Engine::AnimationCurve ScaleCurve;
    Engine::Vector3 FromScale{0.0f, 0.0f, 0.0f};
    Engine::Vector3 ToScale{1.0f, 1.0f, 1.0f};

    float TotalDuration() const { return TotalWith(ScaleDelay, ScaleDuration); }
};

class Pop : public FadingTransition<Transitions::PopProperties> {
    ENGINE_REFLECTABLE();

public:
    using PopProperties = Transitions::PopProperties;

protected:
    std::vector<Channel> Channels(const Body& body) const override;
};

}  // namespace VantorTools::Menus::Transitions
