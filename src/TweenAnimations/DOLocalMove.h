#pragma once
// Animates the local position of its object.
#include "TweenAnimations/TransformAnimations.h"

namespace TweenAnimations {

using DOLocalMove = MoveAnimation<Space::Local>;

}  // namespace TweenAnimations
