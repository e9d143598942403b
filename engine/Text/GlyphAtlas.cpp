/*
 * Packs rasterised glyphs into one growing bitmap and remembers where each went, keyed by font,
 * codepoint and pixel size. A lookup that misses rasterises the glyph, finds room on the current
 * shelf, copies the coverage in and stores normalised texture coordinates. Growth keeps pixels
 * where they are but changes what the coordinates are divided by, so stored glyphs are rescaled
 * and the generation rises.
 */
#include "engine/Text/GlyphAtlas.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Text/Font.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between neighbours

// The codepoint takes bits 0 to 21, enough for the Unicode maximum 0x10FFFF, the pixel size bits
// 22 to 41, and the font id the bits from 42 up. The size must be clamped beforehand so that it
// stays inside its field.
std::uint64_t KeyOf(const Font& font, char32_t codepoint, int pixelSize) {
    return (static_cast<std::uint64_t>(font.Id()) << 42) | (static_cast<std::uint64_t>(pixelSize) << 22) |
           static_cast<std::uint64_t>(codepoint & 0x3FFFFFu);
}
}  // namespace

GlyphAtlas::GlyphAtlas() : m_bitmap(InitialSize, InitialSize) {
    // A white texel at (0, 0) for anything that wants plain colour from this texture.
    m_bitmap.SetPixel(0, 0, 255, 255, 255, 255);
}

namespace {
struct SharedAtlas final : RuntimeService {
    GlyphAtlas atlas;
};
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() { return Runtime::Current().Service<SharedAtlas>().atlas; }

int GlyphAtlas::ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, MinPixelSize, MaxPixelSize); }

// Fills shelves left to right, each as high as its tallest glyph. In a 512 wide bitmap with the
// shelf at x = 500, a glyph 20 wide needs 521, so a new shelf starts at x = 1 below. After
// growing, the loop tries the same glyph again.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    for (;;) {
        if (m_shelfX + width + kPadding > m_bitmap.Width()) {
            m_shelfY += m_shelfHeight + kPadding;
            m_shelfX = 1;
            m_shelfHeight = 0;
        }
        if (m_shelfY + height + kPadding <= m_bitmap.Height() && m_shelfX + width + kPadding <= m_bitmap.Width()) {
            x = m_shelfX;
            y = m_shelfY;
            m_shelfX += width + kPadding;
            m_shelfHeight = std::max(m_shelfHeight, height);
            return true;
        }
        // Grow downward first (the packed rows keep their place), then sideways.
        const int oldHeight = m_bitmap.Height();
        ++m_generation;
        if (m_bitmap.Height() < MaxSize) {
            m_bitmap.Resize(m_bitmap.Width(), m_bitmap.Height() * 2);
            // A glyph at v = 0.5 in a bitmap 512 high sits at v = 0.25 once the height is 1024, as
            // its row is unchanged.
            Rescale(oldHeight);
        } else if (m_bitmap.Width() < MaxSize) {
            m_bitmap.Resize(m_bitmap.Width() * 2, m_bitmap.Height());
            for (auto& [key, glyph] : m_glyphs) {
                glyph.uv.x *= 0.5f;
                glyph.uv.width *= 0.5f;
            }
        } else {
            return false;
        }
    }
}

void GlyphAtlas::Rescale(int oldHeight) {
    const float factor = static_cast<float>(oldHeight) / static_cast<float>(m_bitmap.Height());
    for (auto& [key, glyph] : m_glyphs) {
        glyph.uv.y *= factor;
        glyph.uv.height *= factor;
    }
}

// The returned pointer survives later insertions, but its coordinates are rewritten when the atlas
// grows. Glyphs without ink are stored too, without taking room.
const AtlasGlyph* GlyphAtlas::Get(const Font& font, char32_t codepoint, int pixelSize) {
    pixelSize = ClampPixelSize(pixelSize);
    const std::uint64_t key = KeyOf(font, codepoint, pixelSize);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
    GlyphRaster raster = font.Rasterize(codepoint, pixelSize);
    AtlasGlyph glyph;
    glyph.offsetX = raster.offsetX;
    glyph.offsetY = raster.offsetY;
    if (raster.width > 0) {
        int x = 0;
        int y = 0;
        if (!Place(raster.width, raster.height, x, y)) {
            if (!m_fullReported) LogTags::Text.Error("The glyph atlas is full; some text will not show");
            m_fullReported = true;
            return nullptr;
        }
        // Fetched after placing, because growth replaces the pixel storage and can change the
        // stride.
        std::uint8_t* pixels = m_bitmap.MutablePixels();
        const int stride = m_bitmap.Width();
        for (int row = 0; row < raster.height; ++row) {
            for (int col = 0; col < raster.width; ++col) {
                std::uint8_t* p = pixels + (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(stride) +
                                            static_cast<std::size_t>(x + col)) *
                                               4u;
                p[0] = p[1] = p[2] = 255;
                p[3] = raster.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(raster.width) +
                                       static_cast<std::size_t>(col)];
            }
        }
        m_bitmap.MarkChanged();
        glyph.width = raster.width;
        glyph.height = raster.height;
        // The size is read after any growth, so the new glyph, not yet in the map when the others
        // were rescaled, needs no correction.
        const float w = static_cast<float>(m_bitmap.Width());
        const float h = static_cast<float>(m_bitmap.Height());
        glyph.uv = Rect{static_cast<float>(x) / w, static_cast<float>(y) / h, static_cast<float>(raster.width) / w,
                        static_cast<float>(raster.height) / h};
    }
    return &m_glyphs.emplace(key, glyph).first->second;
}

}  // namespace Engine
