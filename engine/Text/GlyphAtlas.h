#pragma once
// Rasterised glyphs of every font and size in use, packed into one bitmap that the renderer uploads as a
// texture (white, coverage in alpha). Glyphs are added on first use; the bitmap grows (and its version
// changes) as needed, up to MaxSize on a side.
#include <cstdint>
#include <unordered_map>

#include "engine/Math/Rect.h"
#include "engine/Text/Bitmap.h"

namespace Engine {

class Font;

struct AtlasGlyph {
    Rect uv;        // in the atlas: u right, v down from the first row
    int width = 0;  // pixels; 0 for a glyph without ink (a space)
    int height = 0;
    int offsetX = 0;  // from the pen, pixels
    int offsetY = 0;  // from the baseline, downward, pixels
};

class GlyphAtlas {
public:
    static constexpr int InitialSize = 512;
    static constexpr int MaxSize = 4096;
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 256;  // larger text is drawn from glyphs of this size, scaled

    GlyphAtlas();
    // The current runtime's atlas, which every label draws from.
    static GlyphAtlas& Shared();

    // The glyph at a whole pixel size (clamped to MinPixelSize..MaxPixelSize); null when the atlas is full.
    const AtlasGlyph* Get(const Font& font, char32_t codepoint, int pixelSize);
    static int ClampPixelSize(int pixelSize);

    const Bitmap& Texture() const { return m_bitmap; }
    // Changes when the atlas grows, which moves every glyph's texture coordinates: quads made earlier are stale.
    std::uint64_t Generation() const { return m_generation; }
    std::size_t GlyphCount() const { return m_glyphs.size(); }

private:
    bool Place(int width, int height, int& x, int& y);
    void Rescale(int oldHeight);

    Bitmap m_bitmap;
    std::unordered_map<std::uint64_t, AtlasGlyph> m_glyphs;
    int m_shelfX = 1;
    int m_shelfY = 1;
    int m_shelfHeight = 0;
    std::uint64_t m_generation = 1;
    bool m_fullReported = false;
};

}  // namespace Engine
