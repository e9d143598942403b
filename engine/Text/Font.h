#pragma once
// A TrueType font. Metrics are in ems (multiply by the font size); glyph bitmaps are made for the glyph
// atlas at whole pixel sizes. The two faces the game uses, regular and bold, are found among the system's
// fonts on first use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct GlyphMetrics {
    int glyphIndex = 0;    // 0: the font has no such character (it draws its missing-glyph box)
    float advance = 0.0f;  // ems
    float left = 0.0f;     // ink box relative to the pen on the baseline, y upward, ems
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

// One rasterised glyph: 8-bit coverage, rows top to bottom, placed at (offsetX, offsetY) pixels from the pen
// (offsetY from the baseline, downward).
struct GlyphRaster {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    static constexpr const char* RegularFileName = "DejaVuSans.ttf";
    static constexpr const char* BoldFileName = "DejaVuSans-Bold.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, and an error naming the file, when it cannot be read or is not a font.
    static std::unique_ptr<Font> LoadFile(const std::string& path);
    // The game's faces, loaded once per runtime; null (and one error that says where it looked) when not
    // installed.
    static const Font* Regular();
    static const Font* Bold();
    // Where a font file of that name is: $QUARRO_FONT_DIR, then the usual system font folders.
    static std::optional<std::string> FindSystemFont(std::string_view fileName);

    const std::string& Path() const { return m_path; }
    std::uint32_t Id() const { return m_id; }

    float Ascent() const { return m_ascent; }    // above the baseline, positive
    float Descent() const { return m_descent; }  // below the baseline, negative
    float LineGap() const { return m_lineGap; }
    float LineHeight() const { return m_ascent - m_descent + m_lineGap; }

    const GlyphMetrics& Glyph(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;  // ems, added to the left glyph's advance
    GlyphRaster Rasterize(char32_t codepoint, int pixelSize) const;

private:
    struct Impl;
    Font();

    std::unique_ptr<Impl> m_impl;
    std::string m_path;
    std::uint32_t m_id = 0;
    float m_scale = 0.0f;  // ems per font unit
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    float m_lineGap = 0.0f;
    mutable GlyphMetrics m_ascii[128];
    mutable bool m_asciiReady[128] = {};
    mutable std::unordered_map<char32_t, GlyphMetrics> m_glyphs;
};

}  // namespace Engine
