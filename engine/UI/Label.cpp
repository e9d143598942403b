/*
 * Turns marked-up text into glyph quads in two cached stages. LayoutFor lays the text out again
 * when the settings key or the text differs from the last build, and raises m_layoutVersion. Draw
 * remakes m_quads when that version, the pixel scale or the glyph atlas's generation has changed,
 * then tints and places them on each call. Preferred sizes go through Measured with a cache each,
 * so asking for them leaves the drawn layout alone.
 */
#include "engine/UI/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Registration.h"
#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Label::SetFontSizeRange(float min, float max) {
    m_fontSizeMin = min;
    m_fontSizeMax = max;
}

std::string Label::PlainText() const { return RichText::PlainText(m_text); }

std::vector<RichTextRun> Label::Runs() const {
    std::vector<RichTextRun> runs = RichText::Parse(m_text);
    if (m_bold) {
        // The label's own bold covers every run, whatever the markup says.
        for (RichTextRun& run : runs) run.bold = true;
    }
    return runs;
}

TextLayoutSettings Label::Settings(Vector2 size) const {
    TextLayoutSettings settings;
    if (const FontAsset* font = m_font.Get()) {
        settings.font = font->Regular();
        settings.boldFont = font->Bold();
    }
    settings.fontSize = m_fontSize;
    settings.color = Color::White();  // the label's colour is applied when drawing, so a fade needs no new layout
    settings.alignment = m_alignment;
    settings.size = size;
    settings.wordWrap = m_wordWrap;
    settings.autoSize = m_autoSize;
    settings.minSize = m_fontSizeMin;
    settings.maxSize = m_fontSizeMax;
    settings.lineSpacing = m_lineSpacing;
    if (const SpriteSetAsset* sprites = m_spriteSet.Get()) settings.sprites = &sprites->Sprites();
    return settings;
}

// Each setting that shapes the layout must be here, in LayoutKey's field order, or changing it
// would leave the old layout in use. The text is compared apart, and the colour is left out as it
// only matters when drawing. Font and sprite set are compared by address.
Label::LayoutKey Label::KeyFor(Vector2 size) const {
    return LayoutKey{m_fontSize,    m_alignment,   size,   m_wordWrap,   m_autoSize,       m_fontSizeMin,
                     m_fontSizeMax, m_lineSpacing, m_bold, m_font.Get(), m_spriteSet.Get()};
}

const TextLayoutResult& Label::Layout() { return LayoutFor(GetRectTransform().Size()); }

// Keeps one layout: a call with another size replaces it, and with it what an earlier returned
// reference shows.
const TextLayoutResult& Label::LayoutFor(Vector2 size) {
    const LayoutKey key = KeyFor(size);
    if (m_hasLayout && key == m_key && m_layoutText == m_text) return m_layout;
    m_key = key;
    m_layoutText = m_text;
    m_layout = TextLayout::Build(Runs(), Settings(size));
    m_hasLayout = true;
    ++m_layoutVersion;
    return m_layout;
}

float Label::Measured(Measure& measure, Vector2 size, bool wrap, bool height) {
    LayoutKey key = KeyFor(size);
    // Wrapping needs both the caller and the label to want it. Auto size is off, so the measure is
    // for m_fontSize and not for a size fitted to some rectangle.
    key.wordWrap = wrap && m_wordWrap;
    key.autoSize = false;
    if (measure.valid && key == measure.key && measure.text == m_text) return measure.value;
    TextLayoutSettings settings = Settings(size);
    settings.wordWrap = key.wordWrap;
    settings.autoSize = false;
    const TextLayoutResult result = TextLayout::Build(Runs(), settings);
    measure = Measure{true, key, m_text, height ? result.extents.y : result.extents.x};
    return measure.value;
}

float Label::PreferredWidth() { return Measured(m_preferredWidth, {0.0f, 0.0f}, false, false); }

// Depends on the current width, so the width has to be settled before this is asked.
float Label::PreferredHeight() { return Measured(m_preferredHeight, {GetRectTransform().Size().x, 0.0f}, true, true); }

void Label::Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) {
    const TextLayoutResult& layout = LayoutFor(context.rect.size());
    if (layout.glyphs.empty()) return;
    const float pixelsPerUnit = context.pixelsPerUnit;
    const std::uint64_t atlasGeneration = GlyphAtlas::Shared().Generation();
    // The first draw always builds: LayoutFor has raised m_layoutVersion to at least 1, while
    // m_quadsLayoutVersion starts at 0.
    if (m_quadsLayoutVersion != m_layoutVersion || m_quadsPixelsPerUnit != pixelsPerUnit ||
        m_quadsAtlasGeneration != atlasGeneration) {
        m_quads.clear();
        TextLayout::BuildQuads(layout, pixelsPerUnit, m_quads);
        m_quadsLayoutVersion = m_layoutVersion;
        m_quadsPixelsPerUnit = pixelsPerUnit;
        m_quadsAtlasGeneration = GlyphAtlas::Shared().Generation();
    }
    const Rect& rect = context.rect;
    // Quad positions are offsets from the rectangle's top-left corner, which is at yMax as y
    // points up.
    const Vector2 origin{rect.xMin(), rect.yMax()};
    const Color base = DrawColor(context);
    const float alpha = m_tint.a * context.alpha;
    for (const TextQuad& quad : m_quads) {
        Color color = base;
        // A quad with its own colour takes the label's alpha but not its red, green and blue: own
        // alpha 1, label 0.5, tint 1 and context 0.5 give 0.25.
        if (quad.ownColor) {
            color = Color(quad.color.r * m_tint.r, quad.color.g * m_tint.g, quad.color.b * m_tint.b,
                          quad.color.a * m_color.a * alpha);
        }
        const Rect placed{quad.rect.x + origin.x, quad.rect.y + origin.y, quad.rect.width, quad.rect.height};
        AppendQuad(context, placed, quad.uv, color, quad.texture, out);
    }
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                     {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

ENGINE_REGISTER(Engine::Label) {
    type.Base<Engine::Graphic>();
    type.Field("m_text", &Engine::Label::m_text);
    type.Field("m_fontSize", &Engine::Label::m_fontSize);
    type.Field("m_alignment", &Engine::Label::m_alignment);
    type.Field("m_wordWrap", &Engine::Label::m_wordWrap);
    type.Field("m_autoSize", &Engine::Label::m_autoSize);
    type.Field("m_fontSizeMin", &Engine::Label::m_fontSizeMin);
    type.Field("m_fontSizeMax", &Engine::Label::m_fontSizeMax);
    type.Field("m_lineSpacing", &Engine::Label::m_lineSpacing);
    type.Field("m_bold", &Engine::Label::m_bold);
    type.Field("m_font", &Engine::Label::m_font);
    type.Field("m_spriteSet", &Engine::Label::m_spriteSet);
}
