#pragma once

namespace Engine::Noise {

// Smooth 2D gradient noise in [0, 1] (0.5 at integer lattice points), repeating every 256 units.
float Perlin(float x, float y);

}  // namespace Engine::Noise
