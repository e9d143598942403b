/*
 * Holds the duration, the two alphas and the curve of a fade, which its one channel is built from
 * each time the fade is played or set.
 */
#pragma once
// Fades the body's group from one alpha to another over real time.
#include "VantorTools/Menus/Transitions/ChannelTransition.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/AnimationCurve.h"

namespace VantorTools::Menus::Transitions {

class Fade : public ChannelTransition {
    ENGINE_REFLECTABLE();

public:
    float Duration() const { return _duration; }
    void SetDuration(float value) { _duration = value; }
    void SetAlphas(float from, float to) {
        _fromAlpha = from;
        _toAlpha = to;
    }
    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }

protected:
    std::vector<Channel> Channels(const Body& body) const override;

private:
    // Zero or less makes the body take the end alpha at once.
    float _duration = 0.25f;
    // The defaults go from transparent to opaque, which suits showing; a hiding fade swaps them.
    float _fromAlpha = 0.0f;
    float _toAlpha = 1.0f;
    Engine::AnimationCurve _curve;
};

}  // namespace VantorTools::Menus::Transitions
