/*
 * Registers the y move's two end values, startY and endY, as reflected fields.
 */
#include "TweenAnimations/DOLocalMoveY.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(TweenAnimations::DOLocalMoveY) {
    using T = TweenAnimations::DOLocalMoveY;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startY", &T::startY);
    type.Field("endY", &T::endY);
}
