/*
 * Draws an x and then a y offset from the engine's random source, spreading the result evenly
 * around rect.position() by half the size each way.
 */
#include "VantorTools/Core/Extensions/RectX.h"

#include "engine/Core/Random.h"

namespace VantorTools::Core::Extensions {

Engine::Vector2 RectX::GetRandomPosition(const Engine::Rect& rect) {
    const float dx = Engine::Random::Range(-rect.width * 0.5f, rect.width * 0.5f);
    const float dy = Engine::Random::Range(-rect.height * 0.5f, rect.height * 0.5f);
    return rect.position() + Engine::Vector2(dx, dy);
}

}  // namespace VantorTools::Core::Extensions
