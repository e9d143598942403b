#pragma once
// Animates the local x of its object; the other axes stay free.
#include "TweenAnimations/LocalAxisMoveAnimation.h"

namespace TweenAnimations {

class DOLocalMoveX : public LocalAxisMoveAnimation<DOLocalMoveX, 0> {
public:
    float startX{};
    float endX{};

private:
    ENGINE_REFLECTABLE();
    friend LocalAxisMoveAnimation;

    static constexpr AxisFields<DOLocalMoveX> property{&DOLocalMoveX::startX, &DOLocalMoveX::endX};
};

}  // namespace TweenAnimations
