#pragma once
// The local moves along one axis (x, y or z) that leave the other two free. They differ only in the axis and in
// the names of their start and end fields, which a kind gives in a static `property` of type AxisFields.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

template <typename Kind>
struct AxisFields {
    float Kind::*start;
    float Kind::*end;
};

template <typename Kind, int Axis>
class LocalAxisMoveAnimation : public TweenAnimation {
    static_assert(Axis >= 0 && Axis < 3, "an axis is x (0), y (1) or z (2)");

public:
    Engine::Tween CreateTween(bool forward) override {
        const float to = Self().*(forward ? Kind::property.end : Kind::property.start);
        if constexpr (Axis == 0) return Engine::Tweens::LocalMoveX(GetTransform(), to, duration);
        if constexpr (Axis == 1) return Engine::Tweens::LocalMoveY(GetTransform(), to, duration);
        if constexpr (Axis == 2) return Engine::Tweens::LocalMoveZ(GetTransform(), to, duration);
    }
    void SetToStartValue(bool forward) override {
        Engine::Transform& transform = GetTransform();
        Engine::Vector3 position = transform.LocalPosition();
        position[Axis] = Self().*(forward ? Kind::property.start : Kind::property.end);
        transform.SetLocalPosition(position);
    }

private:
    Kind& Self() { return static_cast<Kind&>(*this); }
};

}  // namespace TweenAnimations
