/*
 * Places styled runs as glyphs and lines inside a box, then turns them into textured quads. For a
 * given font size, Collect flattens the runs into items, BreakLines cuts these into index ranges,
 * and LayOut measures the ranges and positions them; Build repeats this with other sizes when
 * auto-sizing. Positions start at the box's top left corner with y pointing up, so text inside the
 * box has negative y. BuildQuads works from the finished layout, which refers to fonts and sprites
 * by pointer, so those must still exist and the sprite set must not have changed.
 */
#include "engine/Text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"
#include "engine/Text/SpriteSet.h"
#include "engine/Text/Utf8.h"

namespace Engine {

namespace {

// Sprites stand one em tall, centred on the middle of lower-case letters.
constexpr float kSpriteHeight = 1.0f;
// In ems from the baseline: a sprite of size 20 runs from 3 units below the baseline to 17 above
// it.
constexpr float kSpriteBottom = -0.15f;

// Collect sets either font or sprite, and later steps tell the two kinds apart by which is null. A
// newline item has a font but no advance.
struct Item {
    char32_t codepoint = 0;
    const Font* font = nullptr;
    const TextSprite* sprite = nullptr;
    float size = 0.0f;
    float advance = 0.0f;  // kerning with the next character included
    Color color;
    bool ownColor = false;
    bool space = false;
    bool newline = false;
};

struct Faces {
    const Font* regular = nullptr;
    const Font* bold = nullptr;
};

// A label font without a bold partner serves as its own bold, so the default bold face is not
// mixed with it. Bold is null only if regular is, which is why Build checks regular alone.
Faces FacesOf(const TextLayoutSettings& settings) {
    Faces faces;
    faces.regular = settings.font ? settings.font : Font::Regular();
    faces.bold = settings.boldFont ? settings.boldFont : (settings.font ? nullptr : Font::Bold());
    if (!faces.bold) faces.bold = faces.regular;
    return faces;
}

Color RunColor(const RichTextRun& run, const Color& base) {
    if (!run.color) return base;
    Color color = *run.color;
    color.a *= base.a;
    return color;
}

void Collect(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings, const Faces& faces,
             float fontSize, std::vector<Item>& items) {
    items.clear();
    for (const RichTextRun& run : runs) {
        // A relative size can go below zero, as with a delta of -30 on a 24-unit label; it is held
        // at 0.
        const float size = std::max(0.0f, run.size.Resolve(fontSize));
        if (run.isSprite) {
            const TextSprite* sprite = nullptr;
            if (settings.sprites) {
                sprite = run.spriteName.empty() ? settings.sprites->At(run.spriteIndex)
                                                : settings.sprites->Find(run.spriteName);
            }
            if (!sprite) continue;  // a sprite the set does not have shows nothing
            Item item;
            item.sprite = sprite;
            item.size = size;
            // A 32x16 sprite at size 20 advances 40 units; one without a height counts as square.
            const float aspect = sprite->pixelSize.y > 0.0f ? sprite->pixelSize.x / sprite->pixelSize.y : 1.0f;
            item.advance = size * kSpriteHeight * aspect;
            // An untinted sprite is drawn in white to keep its own colours and takes just the
            // label's alpha.
            item.color = run.spriteTint ? RunColor(run, settings.color) : Color(1.0f, 1.0f, 1.0f, settings.color.a);
            item.ownColor = !run.spriteTint || run.color.has_value();
            items.push_back(item);
            continue;
        }
        const Font* font = run.bold ? faces.bold : faces.regular;
        const Color color = RunColor(run, settings.color);
        for (std::size_t at = 0; at < run.text.size();) {
            const char32_t codepoint = Utf8::Next(run.text, at);
            // Dropped so that "\r\n" makes one line break.
            if (codepoint == '\r') continue;
            Item item;
            item.codepoint = codepoint;
            item.font = font;
            item.size = size;
            item.color = color;
            item.ownColor = run.color.has_value();
            item.newline = codepoint == '\n';
            item.space = codepoint == ' ' || codepoint == '\t' || codepoint == 0x3000;
            if (!item.newline) {
                const float advance = font->Glyph(codepoint == '\t' ? U' ' : codepoint).advance;
                item.advance = (codepoint == '\t' ? 4.0f : 1.0f) * advance * size;
            }
            if (!items.empty()) {
                Item& previous = items.back();
                // Kerning belongs to a pair, so it is added to the earlier item once the later one
                // is known. Both need the same font and size; a change of colour does not matter,
                // and a sprite, having no font, never matches.
                if (previous.font == font && previous.size == size && !previous.newline && !item.newline)
                    previous.advance += font->Kerning(previous.codepoint, codepoint) * size;
            }
            items.push_back(item);
        }
    }
}

struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;  // exclusive; the break character (space or newline) is not part of the line
};

// Greedy breaking; counts the breaks it had to make inside words.
int BreakLines(const std::vector<Item>& items, float width, bool wrap, std::vector<LineRange>& lines) {
    lines.clear();
    int forced = 0;
    std::size_t begin = 0;
    float x = 0.0f;
    std::size_t lastSpace = SIZE_MAX;
    const float limit = width + 1e-3f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.newline) {
            lines.push_back({begin, i});
            begin = i + 1;
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces do not trigger a break and may hang over the edge. Requiring i > begin leaves at
        // least one item on a line, so a character wider than the box cannot produce empty lines.
        if (wrap && width > 0.0f && !item.space && x + item.advance > limit && i > begin) {
            if (lastSpace != SIZE_MAX && lastSpace >= begin) {
                lines.push_back({begin, lastSpace});
                begin = lastSpace + 1;
                while (begin < i && items[begin].space) ++begin;
            } else {
                lines.push_back({begin, i});
                begin = i;
                ++forced;
            }
            x = 0.0f;
            // The items carried over to the new line are measured again. With 10-unit characters
            // and width 50, "abc def" overflows at "e": the line ends before the space, "d" moves
            // down and x restarts at 10.
            for (std::size_t j = begin; j < i; ++j) x += items[j].advance;
            lastSpace = SIZE_MAX;
            for (std::size_t j = begin; j < i; ++j) {
                if (items[j].space) lastSpace = j;
            }
        }
        x += item.advance;
        if (item.space) lastSpace = i;
    }
    // The remainder is added even when empty, so empty text has one line and text ending in a
    // newline has an empty last one.
    lines.push_back({begin, items.size()});
    return forced;
}

TextLayoutResult LayOut(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings, const Faces& faces,
                        float fontSize, std::vector<Item>& items, std::vector<LineRange>& ranges) {
    TextLayoutResult result;
    result.fontSize = fontSize;
    Collect(runs, settings, faces, fontSize, items);
    const int forced = BreakLines(items, settings.size.x, settings.wordWrap, ranges);

    struct Metrics {
        float ascent, descent, gap, width;
    };
    std::vector<Metrics> metrics(ranges.size());
    // The heights are summed in a first pass because middle and bottom alignment need the total
    // before a baseline can be placed.
    float total = 0.0f;
    for (std::size_t l = 0; l < ranges.size(); ++l) {
        const LineRange& range = ranges[l];
        Metrics m{0.0f, 0.0f, 0.0f, 0.0f};
        bool any = false;
        float x = 0.0f;
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Item& item = items[i];
            x += item.advance;
            // The width stops at the last visible item, so trailing spaces do not shift centred or
            // right-aligned lines.
            if (!item.space) m.width = x;
            float ascent = 0.0f;
            float descent = 0.0f;
            float gap = 0.0f;
            if (item.sprite) {
                ascent = (kSpriteBottom + kSpriteHeight) * item.size;
                descent = std::min(0.0f, kSpriteBottom * item.size);
            } else {
                ascent = item.font->Ascent() * item.size;
                descent = item.font->Descent() * item.size;
                gap = item.font->LineGap() * item.size;
            }
            if (!any || ascent > m.ascent) m.ascent = ascent;
            if (!any || descent < m.descent) m.descent = descent;
            m.gap = std::max(m.gap, gap);
            any = true;
        }
        if (!any) {
            // An empty line keeps the height of the text around it.
            const Item* near =
                range.end < items.size() ? &items[range.end] : (range.begin > 0 ? &items[range.begin - 1] : nullptr);
            // The neighbour is the break character that ended this line or, at the end of the
            // text, the item before it; beside a sprite the label's size is used.
            const float size = near && near->font ? near->size : fontSize;
            m.ascent = faces.regular->Ascent() * size;
            m.descent = faces.regular->Descent() * size;
            m.gap = faces.regular->LineGap() * size;
        }
        metrics[l] = m;
        total += (m.ascent - m.descent + m.gap) * settings.lineSpacing;
    }

    // Relies on the alignment values running row by row from the top left: 5 gives column 2 and
    // row 1, the right edge at middle height.
    const int anchor = static_cast<int>(settings.alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    float top = 0.0f;
    // With a box 100 high and text 40 high, top is -30. Text taller than the box gives a positive
    // top and overflows equally on both sides.
    if (row == 1) top = -(settings.size.y - total) * 0.5f;
    if (row == 2) top = -(settings.size.y - total);

    result.lines.reserve(ranges.size());
    for (std::size_t l = 0; l < ranges.size(); ++l) {
        const Metrics& m = metrics[l];
        const float natural = m.ascent - m.descent + m.gap;
        TextLine line;
        line.width = m.width;
        line.height = natural * settings.lineSpacing;
        // Half of the gap and half of the extra spacing go above the text. Ascent 18, descent -4
        // and gap 2 make 24; at spacing 1.5 the line is 36 high and its baseline lies 18 + 6 + 1 =
        // 25 below top.
        line.baseline = top - m.ascent - (line.height - natural) * 0.5f - m.gap * 0.5f;
        line.left = column == 0 ? 0.0f : column == 1 ? (settings.size.x - m.width) * 0.5f : settings.size.x - m.width;
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        float x = line.left;
        for (std::size_t i = ranges[l].begin; i < ranges[l].end; ++i) {
            const Item& item = items[i];
            // Spaces move the pen but add no glyph, so a line's glyph count can be lower than its
            // character count.
            if (!item.space) {
                TextGlyph glyph;
                glyph.codepoint = item.codepoint;
                glyph.font = item.font;
                glyph.sprite = item.sprite;
                glyph.size = item.size;
                glyph.pen = {x, line.baseline};
                glyph.color = item.color;
                glyph.ownColor = item.ownColor;
                glyph.line = static_cast<int>(l);
                if (item.sprite) {
                    glyph.box =
                        Rect{x, line.baseline + kSpriteBottom * item.size, item.advance, kSpriteHeight * item.size};
                } else {
                    const GlyphMetrics& g = item.font->Glyph(item.codepoint);
                    glyph.box = Rect{x + g.left * item.size, line.baseline + g.bottom * item.size,
                                     (g.right - g.left) * item.size, (g.top - g.bottom) * item.size};
                }
                result.glyphs.push_back(glyph);
            }
            x += item.advance;
        }
        line.glyphCount = static_cast<int>(result.glyphs.size()) - line.firstGlyph;
        result.extents.x = std::max(result.extents.x, m.width);
        result.lines.push_back(line);
        top -= line.height;
    }
    result.extents.y = total;
    // Without wrapping the widest line is compared with the box. With wrapping, a break forced
    // inside a word counts as not fitting, which makes auto-sizing try a smaller size.
    const bool wideEnough =
        settings.size.x <= 0.0f || !settings.wordWrap ? result.extents.x <= settings.size.x + 1e-3f : forced == 0;
    result.fits = wideEnough && total <= settings.size.y + 1e-3f;
    return result;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings) {
    const Faces faces = FacesOf(settings);
    if (!faces.regular) return {};
    std::vector<Item> items;
    std::vector<LineRange> ranges;
    if (!settings.autoSize) return LayOut(runs, settings, faces, settings.fontSize, items, ranges);

    const float low = std::max(0.0f, std::min(settings.minSize, settings.maxSize));
    const float high = std::max(settings.minSize, settings.maxSize);
    // The largest size is tried first; if it fails, the range is halved. From 10 to 40 the first
    // trial is 25, and ten halvings bring the gap under 0.05. The lower bound is never tested in
    // the loop, so the result may still report that it does not fit. The last trial may have been
    // a failing size, hence the final layout.
    TextLayoutResult best = LayOut(runs, settings, faces, high, items, ranges);
    if (best.fits) return best;
    float fitting = low;
    float failing = high;
    for (int i = 0; i < 12 && failing - fitting > 0.05f; ++i) {
        const float middle = (fitting + failing) * 0.5f;
        if (LayOut(runs, settings, faces, middle, items, ranges).fits) fitting = middle;
        else failing = middle;
    }
    // Runs of an explicit size keep their proportion to the label's size.
    return LayOut(runs, settings, faces, fitting, items, ranges);
}

TextLayoutResult TextLayout::Build(std::string_view markup, const TextLayoutSettings& settings) {
    return Build(RichText::Parse(markup), settings);
}

void TextLayout::BuildQuads(const TextLayoutResult& layout, float pixelsPerUnit, std::vector<TextQuad>& out) {
    if (!(pixelsPerUnit > 0.0f)) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Quads already in `out` belong to the caller; a repeated pass cuts back to this point and no
    // further.
    const std::size_t start = out.size();
    // A glyph added on the way may grow the atlas and move the ones placed before it: then go once more,
    // with every glyph already in.
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint64_t generation = atlas.Generation();
        out.resize(start);
        for (const TextGlyph& glyph : layout.glyphs) {
            if (glyph.size <= 0.0f) continue;
            if (glyph.sprite) {
                if (!glyph.sprite->texture) continue;
                out.push_back({glyph.box, glyph.sprite->uv, glyph.color, glyph.sprite->texture, glyph.ownColor});
                continue;
            }
            // The pixel size is rounded and clamped, so the scale back to units comes from it and
            // not from pixelsPerUnit. Size 20 at 1.53 pixels per unit is rasterised at 31 pixels,
            // and 20 / 31 units per pixel keeps the laid-out size.
            const int pixelSize = GlyphAtlas::ClampPixelSize(static_cast<int>(std::lround(glyph.size * pixelsPerUnit)));
            const AtlasGlyph* entry = atlas.Get(*glyph.font, glyph.codepoint, pixelSize);
            if (!entry || entry->width == 0) continue;
            const float unitsPerPixel = glyph.size / static_cast<float>(pixelSize);
            // offsetY counts downwards from the baseline while y points up: offset -20 with height
            // 22 puts the lower edge 2 pixels below the baseline.
            const Rect rect{glyph.pen.x + static_cast<float>(entry->offsetX) * unitsPerPixel,
                            glyph.pen.y - static_cast<float>(entry->offsetY + entry->height) * unitsPerPixel,
                            static_cast<float>(entry->width) * unitsPerPixel,
                            static_cast<float>(entry->height) * unitsPerPixel};
            out.push_back({rect, entry->uv, glyph.color, &atlas.Texture(), glyph.ownColor});
        }
        if (atlas.Generation() == generation) break;
    }
}

}  // namespace Engine
