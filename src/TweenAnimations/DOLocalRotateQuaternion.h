#pragma once
// Animates the local rotation of its object between two quaternions, the short way.
#include "TweenAnimations/TransformAnimations.h"

namespace TweenAnimations {

using DOLocalRotateQuaternion = RotateQuaternionAnimation<Space::Local>;

}  // namespace TweenAnimations
