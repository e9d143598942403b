#pragma once
// The fields of a kind that takes one property of the body from `_from` to `_to` in `_duration` seconds, shaped
// by `_curve`.
#include <utility>

#include "VantorTools/Menus/Transitions/ChannelTransition.h"
#include "engine/UI/AnimationCurve.h"

namespace Engine {
template <typename C>
class ClassBuilder;
}

namespace VantorTools::Menus::Transitions {

template <typename V>
class FromToTransition : public ChannelTransition {
public:
    void SetDuration(float value) { _duration = value; }
    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }

protected:
    void SetEnds(V from, V to) {
        _from = from;
        _to = to;
    }
    // Registers the four fields, in this order, for a kind's registration.
    template <typename C>
    static void DescribeFields(Engine::ClassBuilder<C>& type) {
        type.Field("_duration", &FromToTransition::_duration);
        type.Field("_curve", &FromToTransition::_curve);
        type.Field("_from", &FromToTransition::_from);
        type.Field("_to", &FromToTransition::_to);
    }

    float _duration = 0.25f;
    Engine::AnimationCurve _curve;
    V _from = V(0.0f);
    V _to = V(0.0f);
};

}  // namespace VantorTools::Menus::Transitions
