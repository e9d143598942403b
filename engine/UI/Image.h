#pragma once
// A coloured rectangle, optionally textured by a sprite: drawn whole (simple), as nine slices that keep the
// sprite's border at its pixel size (sliced), or partly (filled: a fill amount of the width, the height, or
// of a full turn around the centre). Without a sprite it is plain colour; a fully transparent image still
// catches pointers, which is how input blockers work.
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Sprite.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image final : public Graphic {
    ENGINE_REFLECTABLE();

public:
    Sprite* GetSprite() const { return m_sprite.Get(); }
    void SetSprite(Sprite* sprite) { m_sprite = sprite; }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);  // clamped to [0, 1]
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { m_preserveAspect = value; }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool value) { m_fillCenter = value; }

    // Sets the rectangle to the sprite's size in pixels.
    void SetNativeSize();

    void Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) override;

private:
    Rect DrawnRect(const Rect& rect) const;  // narrowed to the sprite's aspect when asked
    void DrawSliced(const GraphicDrawContext& context, const Rect& rect, const Rect& uv, const Color& color,
                    const Bitmap* texture, std::vector<UIQuad>& out) const;
    void DrawRadial(const GraphicDrawContext& context, const Rect& rect, const Rect& uv, const Color& color,
                    const Bitmap* texture, std::vector<UIQuad>& out) const;

    Ref<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

}  // namespace Engine
