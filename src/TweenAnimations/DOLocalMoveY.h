#pragma once
// Animates the local y of its object; the other axes stay free.
#include "TweenAnimations/LocalAxisMoveAnimation.h"

namespace TweenAnimations {

class DOLocalMoveY : public LocalAxisMoveAnimation<DOLocalMoveY, 1> {
public:
    float startY{};
    float endY{};

private:
    ENGINE_REFLECTABLE();
    friend LocalAxisMoveAnimation;

    static constexpr AxisFields<DOLocalMoveY> property{&DOLocalMoveY::startY, &DOLocalMoveY::endY};
};

}  // namespace TweenAnimations
