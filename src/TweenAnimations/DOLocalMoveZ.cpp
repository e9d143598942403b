/*
 * Registers the z move's two end values, startZ and endZ, as reflected fields.
 */
#include "TweenAnimations/DOLocalMoveZ.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(TweenAnimations::DOLocalMoveZ) {
    using T = TweenAnimations::DOLocalMoveZ;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startZ", &T::startZ);
    type.Field("endZ", &T::endZ);
}
