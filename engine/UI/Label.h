#pragma once
// A rich text label: markup (b, size, color, sprite) laid out in its rectangle at a font size in canvas
// units, aligned, wrapped, optionally sized to fit; sprites inline from its sprite set. The layout is kept
// until the text, the settings or the rectangle's size change, so drawing an unchanged label is cheap.
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Text/TextLayout.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/SpriteSetAsset.h"

namespace Engine {

class Label final : public Graphic {
    ENGINE_REFLECTABLE();

public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The text without markup, as a reader sees it.
    std::string PlainText() const;

    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap) { m_wordWrap = wrap; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value) { m_autoSize = value; }
    float FontSizeMin() const { return m_fontSizeMin; }
    float FontSizeMax() const { return m_fontSizeMax; }
    void SetFontSizeRange(float min, float max);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    FontAsset* GetFont() const { return m_font.Get(); }
    void SetFont(FontAsset* font) { m_font = font; }
    SpriteSetAsset* GetSpriteSet() const { return m_spriteSet.Get(); }
    void SetSpriteSet(SpriteSetAsset* sprites) { m_spriteSet = sprites; }

    // The layout for the current text, settings and rectangle (made now when any of them changed).
    const TextLayoutResult& Layout();
    // The size the text wants: its widest line unwrapped, and its height when wrapped at the current width.
    float PreferredWidth();
    float PreferredHeight();

    void Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) override;

private:
    struct LayoutKey {
        float fontSize = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Vector2 size{0.0f};
        bool wordWrap = true;
        bool autoSize = false;
        float minSize = 0.0f;
        float maxSize = 0.0f;
        float lineSpacing = 1.0f;
        bool bold = false;
        const void* font = nullptr;
        const void* sprites = nullptr;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    const TextLayoutResult& LayoutFor(Vector2 size);
    TextLayoutSettings Settings(Vector2 size) const;
    LayoutKey KeyFor(Vector2 size) const;
    std::vector<RichTextRun> Runs() const;

    std::string m_text;
    float m_fontSize = 36.0f;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wordWrap = true;
    bool m_autoSize = false;
    float m_fontSizeMin = 18.0f;
    float m_fontSizeMax = 72.0f;
    float m_lineSpacing = 1.0f;
    bool m_bold = false;
    Ref<FontAsset> m_font;
    Ref<SpriteSetAsset> m_spriteSet;

    bool m_hasLayout = false;
    LayoutKey m_key;
    std::string m_layoutText;
    TextLayoutResult m_layout;
    std::uint64_t m_layoutVersion = 0;
    // Preferred sizes are asked by layout groups in every pass: kept like the layout.
    struct Measure {
        bool valid = false;
        LayoutKey key;
        std::string text;
        float value = 0.0f;
    };
    float Measured(Measure& measure, Vector2 size, bool wrap, bool height);
    Measure m_preferredWidth;
    Measure m_preferredHeight;
    std::vector<TextQuad> m_quads;
    float m_quadsPixelsPerUnit = 0.0f;
    std::uint64_t m_quadsAtlasGeneration = 0;
    std::uint64_t m_quadsLayoutVersion = 0;
};

}  // namespace Engine
