#pragma once
// Animates the world position of its object.
#include "TweenAnimations/TransformAnimations.h"

namespace TweenAnimations {

using DOMove = MoveAnimation<Space::World>;

}  // namespace TweenAnimations
