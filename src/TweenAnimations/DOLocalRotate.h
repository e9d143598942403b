#pragma once
// Animates the local rotation of its object between Euler angles (degrees), with a rotate mode.
#include "TweenAnimations/TransformAnimations.h"

namespace TweenAnimations {

using DOLocalRotate = RotateAnimation<Space::Local>;

}  // namespace TweenAnimations
