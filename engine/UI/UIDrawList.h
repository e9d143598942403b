#pragma once
// What the UI hands the renderer each frame: every active canvas as a layer of coloured, textured quads,
// layers in drawing order (back to front).
//
// Contract for the renderer:
//  - Screen layers: corner positions are screen pixels, origin at the bottom-left, y upward, z = 0. Draw
//    them after the 3D scene with an orthographic projection over (0, 0)-(screenWidth, screenHeight),
//    without depth test, depth write or face culling (mirrored elements turn their triangles round).
//  - World layers: corner positions are world units. Draw them with the scene camera's view and
//    projection, after the opaque scene, depth test on, depth write off, both faces. They come in sorting
//    order; `worldCenter` lets the renderer sort them back to front instead.
//  - Within a layer, quads are drawn in list order; every quad is two triangles (0, 1, 2) and (0, 2, 3)
//    of its corners, which go bottom-left, top-left, top-right, bottom-right of the element (a corner
//    may repeat: radial fills make triangles that way).
//  - Colours are straight alpha with every canvas group's alpha already multiplied in; blend with
//    (source alpha, one minus source alpha). The texture's texel is multiplied by the colour.
//  - `texture` null means a plain colour: sample a white texel. Otherwise it is a CPU bitmap (RGBA8,
//    straight alpha, rows top to bottom, see engine/Text/Bitmap.h): upload it once per Id() and again when
//    its Version() changes. Glyphs come from the glyph atlas (white with coverage in alpha); sample with
//    linear filtering and clamp to edge.
//  - Texture coordinates: u to the right, v downward, (0, 0) being the first pixel of the bitmap's first
//    row, so the bitmap's rows upload as they are.
//  - Pointers stay valid until the next BuildDrawList; bitmaps themselves live for the whole program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"

namespace Engine {

class Bitmap;
class Runtime;

enum class UISpace { Screen, World };

struct UIQuad {
    std::array<Vector3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    std::array<Vector2, 4> uvs;
    Color color;
    const Bitmap* texture = nullptr;
};

struct UIDrawLayer {
    UISpace space = UISpace::Screen;
    int sortingOrder = 0;
    std::uint64_t canvasId = 0;  // the canvas component's InstanceId()
    Vector3 worldCenter{0.0f};   // world layers: the canvas's centre in world units
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

struct UIDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UIDrawLayer> layers;  // back to front
    std::vector<UIQuad> quads;

    // Keeps the storage, so rebuilding every frame allocates nothing once warm.
    void Clear() {
        layers.clear();
        quads.clear();
    }
};

namespace UI {
// Lays out every canvas of the runtime (as the frame's layout pass does) and lists what to draw.
void BuildDrawList(Runtime& runtime, UIDrawList& out);
// Lists what the runtime's last layout pass placed, without another pass: for the rendering phase, which
// follows the frame's closing pass.
void BuildDrawListFromLastPass(Runtime& runtime, UIDrawList& out);
// The current runtime's.
void BuildDrawList(UIDrawList& out);
}  // namespace UI

}  // namespace Engine
