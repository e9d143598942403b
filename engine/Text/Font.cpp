/*
 * Finds, loads and measures TrueType fonts through stb_truetype, and rasterises single glyphs into
 * coverage bitmaps. A font is built by reading the whole file, initialising the stb structure over
 * those bytes and then deriving the em-based metrics. Glyph metrics are computed on first request
 * and kept in the font, and both kerning and rasterising go through that same lookup for the glyph
 * index. The regular and bold system faces are held by a service of the current runtime, which
 * owns them.
 */
#include "engine/Text/Font.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

namespace Engine {

struct Font::Impl {
    // The stb structure below keeps a pointer into these bytes, so they must not be changed or
    // reallocated once the font is initialised.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {
std::uint32_t g_nextFontId = 1;  // process-wide: ids are unique for the process, like the bitmaps'

// The system's faces, loaded once per runtime on first use.
struct SystemFaces final : RuntimeService {
    std::vector<std::unique_ptr<Font>> faces;
    // Two levels of emptiness: no value means the face was not looked for yet, while a stored null
    // means the attempt failed and is not repeated.
    std::optional<const Font*> regular;
    std::optional<const Font*> bold;
};

const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
    "/usr/share/fonts/truetype",        "/usr/local/share/fonts",  "/usr/share/fonts",
};

const Font* LoadSystemFace(const char* fileName, SystemFaces& loaded) {
    const auto path = Font::FindSystemFont(fileName);
    if (!path) {
        std::string where;
        for (const char* folder : kFontFolders) where += std::string(where.empty() ? "" : ", ") + folder;
        LogTags::Text.Error(std::string("Font ") + fileName + " not found (looked in $QUARRO_FONT_DIR, " + where +
                            "); install the fonts-dejavu-core package");
        return nullptr;
    }
    auto font = Font::LoadFile(*path);
    if (!font) return nullptr;
    // Growing the vector moves the owning pointers and not the fonts, so the raw pointers handed
    // out earlier stay valid.
    loaded.faces.push_back(std::move(font));
    return loaded.faces.back().get();
}
}  // namespace

Font::Font() : m_impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::optional<std::string> Font::FindSystemFont(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (const char* custom = std::getenv("QUARRO_FONT_DIR"); custom && *custom) {
        const fs::path candidate = fs::path(custom) / fileName;
        // If the custom folder lacks the file, the search simply goes on with the system folders.
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    for (const char* folder : kFontFolders) {
        const fs::path candidate = fs::path(folder) / fileName;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    // Some systems keep every family in its own folder below the font root.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, error)) continue;
        // The error-code overloads keep the walk from throwing on file system errors; an error
        // while stepping ends the walk of this root, and the next root is tried.
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path().string();
        }
    }
    return std::nullopt;
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    ENGINE_FAIL_IF(!file, LogTags::Text, "Cannot open font " + path, nullptr);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Font> font(new Font());
    font->m_impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const unsigned char* bytes = font->m_impl->data.data();
    // An empty file gets offset -1 here, so stb_truetype is not asked to read from an empty
    // buffer. The check below then stops before initialising with a negative offset.
    const int offset = font->m_impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    ENGINE_FAIL_IF(offset < 0 || !stbtt_InitFont(&font->m_impl->info, bytes, offset), LogTags::Text,
                   "Not a TrueType font: " + path, nullptr);
    font->m_path = path;
    // The id is taken after the font has proved valid, so failed loads use none up. Counting
    // starts at 1, which leaves 0 for a font that is not loaded yet.
    font->m_id = g_nextFontId++;
    const stbtt_fontinfo& info = font->m_impl->info;
    // Mapping one em to one pixel yields ems per font unit. In a font with 2048 units per em, an
    // advance of 1024 units becomes 0.5.
    font->m_scale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->m_ascent = static_cast<float>(ascent) * font->m_scale;
    font->m_descent = static_cast<float>(descent) * font->m_scale;
    font->m_lineGap = static_cast<float>(lineGap) * font->m_scale;
    return font;
}

const Font* Font::Regular() {
    auto& loaded = Runtime::Current().Service<SystemFaces>();
    if (!loaded.regular) loaded.regular = LoadSystemFace(RegularFileName, loaded);
    return *loaded.regular;
}

const Font* Font::Bold() {
    auto& loaded = Runtime::Current().Service<SystemFaces>();
    if (!loaded.bold) loaded.bold = LoadSystemFace(BoldFileName, loaded);
    return *loaded.bold;
}

// Codepoints below 128 use a flat array with ready flags, the rest a hash map. The returned
// reference stays valid as long as the font, since the array is fixed and unordered_map keeps its
// elements in place when it rehashes. Though const, the call may write to these caches.
const GlyphMetrics& Font::Glyph(char32_t codepoint) const {
    auto compute = [this](char32_t cp) {
        GlyphMetrics metrics;
        const stbtt_fontinfo& info = m_impl->info;
        metrics.glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, metrics.glyphIndex, &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // A glyph without an outline, such as a space, has no box; it gets a zero box but keeps
        // its advance.
        if (!stbtt_GetGlyphBox(&info, metrics.glyphIndex, &x0, &y0, &x1, &y1)) x0 = y0 = x1 = y1 = 0;
        metrics.advance = static_cast<float>(advance) * m_scale;
        metrics.left = static_cast<float>(x0) * m_scale;
        metrics.bottom = static_cast<float>(y0) * m_scale;
        metrics.right = static_cast<float>(x1) * m_scale;
        metrics.top = static_cast<float>(y1) * m_scale;
        return metrics;
    };
    if (codepoint < 128) {
        if (!m_asciiReady[codepoint]) {
            m_ascii[codepoint] = compute(codepoint);
            m_asciiReady[codepoint] = true;
        }
        return m_ascii[codepoint];
    }
    auto it = m_glyphs.find(codepoint);
    if (it == m_glyphs.end()) it = m_glyphs.emplace(codepoint, compute(codepoint)).first;
    return it->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const int a = Glyph(left).glyphIndex;
    const int b = Glyph(right).glyphIndex;
    // Glyph 0 stands for a missing character, so there is no real pair to kern.
    if (a == 0 || b == 0) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&m_impl->info, a, b)) * m_scale;
}

GlyphRaster Font::Rasterize(char32_t codepoint, int pixelSize) const {
    GlyphRaster raster;
    const stbtt_fontinfo& info = m_impl->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    const int glyph = Glyph(codepoint).glyphIndex;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y pointing down from the baseline. A box from (1, -12) to (9, 0) gives a raster
    // 8 wide and 12 high at offset (1, -12).
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    raster.width = x1 - x0;
    raster.height = y1 - y0;
    raster.offsetX = x0;
    raster.offsetY = y0;
    // A glyph without ink returns with zero size and empty coverage, which callers can tell by the
    // width.
    if (raster.width <= 0 || raster.height <= 0) {
        raster.width = raster.height = 0;
        return raster;
    }
    raster.coverage.assign(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height), 0);
    stbtt_MakeGlyphBitmap(&info, raster.coverage.data(), raster.width, raster.height, raster.width, scale, scale,
                          glyph);
    return raster;
}

}  // namespace Engine
