/*
 * Registers the world and local move and rotation animations through two shared templates, one for
 * positions and one for rotations, so each pair exposes the same field names.
 */
#include "TweenAnimations/DOLocalMove.h"
#include "TweenAnimations/DOLocalRotate.h"
#include "TweenAnimations/DOLocalRotateQuaternion.h"
#include "TweenAnimations/DOMove.h"
#include "TweenAnimations/DORotate.h"
#include "TweenAnimations/DORotateQuaternion.h"
#include "engine/Reflection/Registration.h"

namespace {

template <typename T>
void DescribeMove(Engine::ClassBuilder<T>& type) {
    // The `template` keyword is required because the builder's type depends on T; without it the
    // `<` would be read as less-than.
    type.template Base<TweenAnimations::TweenAnimation>();
    type.Field("startPosition", &T::startPosition);
    type.Field("endPosition", &T::endPosition);
}

template <typename T>
void DescribeRotate(Engine::ClassBuilder<T>& type) {
    type.template Base<TweenAnimations::TweenAnimation>();
    type.Field("startRotation", &T::startRotation);
    type.Field("endRotation", &T::endRotation);
}

}  // namespace

ENGINE_REGISTER(TweenAnimations::DOMove) { DescribeMove(type); }
ENGINE_REGISTER(TweenAnimations::DOLocalMove) { DescribeMove(type); }
ENGINE_REGISTER(TweenAnimations::DORotate) {
    DescribeRotate(type);
    // Added outside DescribeRotate because the quaternion kinds share that template and register
    // only their start and end.
    type.Field("rotateMode", &TweenAnimations::DORotate::rotateMode);
}
ENGINE_REGISTER(TweenAnimations::DOLocalRotate) {
    DescribeRotate(type);
    type.Field("rotateMode", &TweenAnimations::DOLocalRotate::rotateMode);
}
ENGINE_REGISTER(TweenAnimations::DORotateQuaternion) { DescribeRotate(type); }
ENGINE_REGISTER(TweenAnimations::DOLocalRotateQuaternion) { DescribeRotate(type); }
