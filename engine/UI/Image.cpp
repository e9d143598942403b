/*
 * Draws a sprite, or a plain coloured rectangle without one, as a single quad, a nine-part stretch
 * or a partial fill. Draw first fits the rectangle to the sprite's proportions if asked, then
 * picks the path by image type. Straight fills trim the rectangle and its texture coordinates by
 * the same share, while radial fills build a fan of triangles around the centre. Everything ends
 * in the base class's quad helpers, which transform and clip.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Mathf.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/Bitmap.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

// The field is registered as well, so Draw tests both ends of the range itself and does not count
// on this clamp.
void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Sets one local unit per sprite pixel; without a sprite the size stays as it is.
void Image::SetNativeSize() {
    const Sprite* sprite = m_sprite.Get();
    if (!sprite) return;
    RectTransform& rect = GetRectTransform();
    const Vector2 size = sprite->PixelSize();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

Rect Image::DrawnRect(const Rect& placed) const {
    Rect rect = placed;
    const Sprite* sprite = m_sprite.Get();
    if (!m_preserveAspect || !sprite) return rect;
    const Vector2 size = sprite->PixelSize();
    // Keeps zero sizes out of the two divisions below.
    if (size.x <= 0.0f || size.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    // Narrowed about the pivot, like the rectangle grows about it.
    const Vector2 pivot = GetRectTransform().Pivot();
    const float aspect = size.x / size.y;
    // The rectangle is too wide for the sprite, so height decides. A square sprite in 200 by 100
    // gets width 100, and a pivot of 0.5 moves x by 50.
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / aspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

void Image::Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) {
    const Sprite* sprite = m_sprite.Get();
    const Bitmap* texture = sprite ? sprite->Texture() : nullptr;
    const Rect uv = texture ? sprite->UV() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Color color = DrawColor(context);
    Rect rect = DrawnRect(context.rect);
    // A texture implies a sprite, which lets DrawSliced dereference it unchecked. A sliced image
    // without a texture falls through to the single quad.
    if (m_type == ImageType::Sliced && texture) {
        DrawSliced(context, rect, uv, color, texture, out);
        return;
    }
    // A complete fill leaves here too, so DrawRadial receives amounts strictly between 0 and 1.
    if (m_type != ImageType::Filled || m_fillAmount >= 1.0f) {
        AppendQuad(context, rect, uv, color, texture, out);
        return;
    }
    if (m_fillAmount <= 0.0f) return;
    Rect part = uv;
    const float fill = m_fillAmount;
    switch (m_fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 keeps the right-hand end, any other value the left. At width 200 and fill
            // 0.25, x moves by 150 and the last quarter of the texture is shown.
            if (m_fillOrigin == 1) {
                rect.x += rect.width * (1.0f - fill);
                part.x += uv.width * (1.0f - fill);
            }
            rect.width *= fill;
            part.width *= fill;
            AppendQuad(context, rect, part, color, texture, out);
            return;
        case FillMethod::Vertical:
            if (m_fillOrigin == 1) {
                // The top part stays, and its texture rows already begin at the start of uv, so
                // only the position moves.
                rect.y += rect.height * (1.0f - fill);
            } else {
                part.y += uv.height * (1.0f - fill);  // v runs down: the bottom is the far end
            }
            rect.height *= fill;
            part.height *= fill;
            AppendQuad(context, rect, part, color, texture, out);
            return;
        case FillMethod::Radial360: DrawRadial(context, rect, uv, color, texture, out); return;
    }
}

// Cuts rectangle and texture at the four border lines and pairs the pieces, so corners keep their
// size while edges and centre stretch. Border values serve both as local units and as texels.
void Image::DrawSliced(const GraphicDrawContext& context, const Rect& rect, const Rect& uv, const Color& color,
                       const Bitmap* texture, std::vector<UIQuad>& out) const {
    const Sprite& sprite = *m_sprite.Get();
    Vector4 border = sprite.Border();  // left, bottom, right, top
    // Borders larger than the rectangle shrink together.
    const float scaleX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 2/3 to 20 each, leaving next to nothing
    // between them. The texture cuts below stay unscaled, so the whole border picture is squeezed
    // in.
    const float scaleY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + border.x * scaleX, rect.xMax() - border.z * scaleX, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + border.y * scaleY, rect.yMax() - border.w * scaleY, rect.yMax()};
    const float texW = static_cast<float>(texture->Width());
    const float texH = static_cast<float>(texture->Height());
    const float us[4] = {uv.xMin(), uv.xMin() + border.x / texW, uv.xMax() - border.z / texW, uv.xMax()};
    // v of each y level: the bottom of the picture is its last rows.
    const float vs[4] = {uv.yMax(), uv.yMax() - border.y / texH, uv.yMin() + border.w / texH, uv.yMin()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !m_fillCenter) continue;
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // v falls as the row index rises, so the cell starts at the upper line's v to keep its
            // height positive.
            const Rect cellUv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            AppendQuad(context, cell, cellUv, color, texture, out);
        }
    }
}

// Collects points on the outline where the sweep starts, passes a corner and ends, then draws one
// triangle from the centre for each neighbouring pair. Without the corner points, the triangles
// would cut straight across the corners.
void Image::DrawRadial(const GraphicDrawContext& context, const Rect& rect, const Rect& uv, const Color& color,
                       const Bitmap* texture, std::vector<UIQuad>& out) const {
    // Angles clockwise from straight up, in the rectangle squeezed to a square, so that an eighth of a turn
    // always reaches a corner.
    static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
    // Clamped because the origin is a plain number used here as a table index.
    const float start = kStart[std::clamp(m_fillOrigin, 0, 3)];
    const float sweep = 360.0f * m_fillAmount * (m_fillClockwise ? 1.0f : -1.0f);
    auto onEdge = [](float degrees) {
        const float radians = degrees * Mathf::Deg2Rad;
        const Vector2 direction{std::sin(radians), std::cos(radians)};
        // Dividing by the larger component pushes the direction out to the square from -1 to 1: 45
        // degrees becomes (1, 1). Sine and cosine are never both zero, so the divisor is positive.
        return direction / std::max(std::fabs(direction.x), std::fabs(direction.y));
    };
    std::vector<Vector2> edge;
    edge.push_back(onEdge(start));
    // Corners strictly inside the swept range, in sweep order.
    const float end = start + sweep;
    if (sweep > 0.0f) {
        // Begins at the first diagonal after the start: for 180, floor(1.5) * 90 + 135 = 225. A
        // clockwise half fill ends at 360, so 225 and 315 are added and three triangles result.
        for (float corner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 135.0f; corner < end; corner += 90.0f) {
            if (corner > start) edge.push_back(onEdge(corner));
        }
    } else {
        // The mirror case, stepping downwards: for 180, ceil(1.5) * 90 - 45 = 135.
        for (float corner = std::ceil((start - 45.0f) / 90.0f) * 90.0f - 45.0f; corner > end; corner -= 90.0f) {
            if (corner < start) edge.push_back(onEdge(corner));
        }
    }
    edge.push_back(onEdge(end));

    const Vector2 centre = rect.center();
    const Vector2 half = rect.size() * 0.5f;
    auto position = [&](Vector2 n) { return centre + Vector2(n.x * half.x, n.y * half.y); };
    // Maps -1..1 onto the uv rectangle with y flipped, so n.y = 1 lands on its first row.
    auto texel = [&](Vector2 n) {
        return Vector2(uv.x + (n.x + 1.0f) * 0.5f * uv.width, uv.yMax() - (n.y + 1.0f) * 0.5f * uv.height);
    };
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        const Vector2 a = edge[i];
        const Vector2 b = edge[i + 1];
        // The last corner is repeated because the helper takes four; the quad collapses to a
        // triangle. Such a piece is not cut at the clip, only dropped when wholly outside it.
        AppendCorners(context, {position({0.0f, 0.0f}), position(a), position(b), position(b)},
                      {texel({0.0f, 0.0f}), texel(a), texel(b), texel(b)}, color, texture, out);
    }
}

}  // namespace Engine

// The numbers follow the enumerator names used in Draw; a new fill method needs an entry here and
// a case there.
ENGINE_REGISTER_ENUM(Engine::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2})
ENGINE_REGISTER_ENUM(Engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})

ENGINE_REGISTER(Engine::Image) {
    type.Base<Engine::Graphic>();
    type.Field("m_sprite", &Engine::Image::m_sprite);
    type.Field("m_type", &Engine::Image::m_type);
    type.Field("m_fillMethod", &Engine::Image::m_fillMethod);
    type.Field("m_fillOrigin", &Engine::Image::m_fillOrigin);
    type.Field("m_fillAmount", &Engine::Image::m_fillAmount);
    type.Field("m_fillClockwise", &Engine::Image::m_fillClockwise);
    type.Field("m_preserveAspect", &Engine::Image::m_preserveAspect);
    type.Field("m_fillCenter", &Engine::Image::m_fillCenter);
}
