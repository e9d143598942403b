/*
 * Registers the x move's two end values, startX and endX, as reflected fields.
 */
#include "TweenAnimations/DOLocalMoveX.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(TweenAnimations::DOLocalMoveX) {
    using T = TweenAnimations::DOLocalMoveX;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startX", &T::startX);
    type.Field("endX", &T::endX);
}
