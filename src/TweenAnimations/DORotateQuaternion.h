#pragma once
// Animates the world rotation of its object between two quaternions, the short way.
#include "TweenAnimations/TransformAnimations.h"

namespace TweenAnimations {

using DORotateQuaternion = RotateQuaternionAnimation<Space::World>;

}  // namespace TweenAnimations
