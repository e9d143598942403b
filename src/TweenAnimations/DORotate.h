#pragma once
// Animates the world rotation of its object between Euler angles (degrees), with a rotate mode.
#include "TweenAnimations/TransformAnimations.h"

namespace TweenAnimations {

using DORotate = RotateAnimation<Space::World>;

}  // namespace TweenAnimations
