#pragma once
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"

namespace VantorTools::Core::Extensions {

class RectX {
public:
    // The rectangle's position plus a uniform offset in [-width/2, width/2] x [-height/2, height/2].
    static Engine::Vector2 GetRandomPosition(const Engine::Rect& rect);
};

}  // namespace VantorTools::Core::Extensions
