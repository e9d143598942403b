#pragma once
// Lays rich text out in a rectangle: lines broken at spaces (or inside a word too long for a line), each
// line aligned, glyphs at the sizes, faces and colours of their runs, sprites inline. Positions are in the
// label's own units (what the font size is given in), relative to the rectangle's top-left corner, y upward.
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"
#include "engine/Text/RichText.h"

namespace Engine {

class Bitmap;
class Font;
class SpriteSet;
struct TextSprite;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    const Font* font = nullptr;      // Font::Regular() when null
    const Font* boldFont = nullptr;  // Font::Bold() when null, else the regular face
    float fontSize = 36.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 size{0.0f, 0.0f};  // the rectangle; a width of 0 or less never wraps
    bool wordWrap = true;
    bool autoSize = false;  // the largest size in [minSize, maxSize] that fits the rectangle
    float minSize = 10.0f;
    float maxSize = 72.0f;
    float lineSpacing = 1.0f;  // times each line's natural height
    const SpriteSet* sprites = nullptr;
};

struct TextGlyph {
    char32_t codepoint = 0;
    const Font* font = nullptr;          // null for a sprite
    const TextSprite* sprite = nullptr;  // set for a sprite
    float size = 0.0f;                   // the run's font size
    Vector2 pen{0.0f, 0.0f};             // on the baseline
    Rect box;                            // the ink (glyph) or the picture (sprite)
    Color color;
    bool ownColor = false;  // from markup (or an untinted sprite), not the label's colour
    int line = 0;
};

struct TextLine {
    float width = 0.0f;  // without trailing spaces
    float height = 0.0f;
    float baseline = 0.0f;  // y of the baseline
    float left = 0.0f;      // x where the line starts after alignment
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;  // visible characters and sprites, in reading order
    std::vector<TextLine> lines;
    float fontSize = 0.0f;        // the size used (auto size may change it)
    Vector2 extents{0.0f, 0.0f};  // widest line, total height
    bool fits = true;             // within the rectangle without breaking inside a word
};

// A glyph or sprite ready to draw: rectangle in layout units (same space as the layout), texture part.
struct TextQuad {
    Rect rect;
    Rect uv;  // u right, v down
    Color color;
    const Bitmap* texture = nullptr;
    bool ownColor = false;
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings);
    static TextLayoutResult Build(std::string_view markup, const TextLayoutSettings& settings);

    // The glyph atlas quads for a layout drawn at `pixelsPerUnit` screen pixels per layout unit (glyphs are
    // rasterised at the nearest whole pixel size, so text stays sharp at any canvas scale). Appends to `out`.
    static void BuildQuads(const TextLayoutResult& layout, float pixelsPerUnit, std::vector<TextQuad>& out);
};

}  // namespace Engine
