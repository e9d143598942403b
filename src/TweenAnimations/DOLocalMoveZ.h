#pragma once
// Animates the local z of its object; the other axes stay free.
#include "TweenAnimations/LocalAxisMoveAnimation.h"

namespace TweenAnimations {

class DOLocalMoveZ : public LocalAxisMoveAnimation<DOLocalMoveZ, 2> {
public:
    float startZ{};
    float endZ{};

private:
    ENGINE_REFLECTABLE();
    friend LocalAxisMoveAnimation;

    static constexpr AxisFields<DOLocalMoveZ> property{&DOLocalMoveZ::startZ, &DOLocalMoveZ::endZ};
};

}  // namespace TweenAnimations
