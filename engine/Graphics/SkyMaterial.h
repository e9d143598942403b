#pragma once
// What the sky is drawn with: our sky is a gradient, so a sky material is its three colours. Render
// presets name one; applying it paints the sky with its colours.
#include "engine/Assets/Asset.h"
#include "engine/Math/Color.h"

namespace Engine {

class SkyMaterial : public Asset {
public:
    Color topColor{0.42f, 0.66f, 0.92f, 1.0f};
    Color horizonColor{0.86f, 0.91f, 0.96f, 1.0f};
    Color bottomColor{0.93f, 0.84f, 0.72f, 1.0f};
};

// A cube map for reflections. The renderer draws no reflections yet; presets keep the one they name.
class Cubemap : public Asset {
public:
    int size = 128;
};

}  // namespace Engine
