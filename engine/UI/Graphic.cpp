/*
 * Turns rectangles and four-cornered shapes of a graphic's own space into coloured, textured quads
 * in the layer's space, and keeps the graphic attached to the canvas service while it is enabled.
 * Drawing flows from Draw through AppendQuad to AppendCorners, which drops transparent quads,
 * applies the transform and cuts to the clip. Corners and texture coordinates keep one shared
 * order throughout, and the cutting code depends on it.
 */
#include "engine/UI/Graphic.h"

#include <algorithm>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Graphic::Awake() { Owner().UseTransform<RectTransform>(); }
void Graphic::OnEnable() { Runtime::Current().Service<CanvasService>().Attach(*this); }
void Graphic::OnDisable() {
    // Finds the service without insisting on one, so disabling a graphic when there is none does
    // nothing.
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* rect = RectTransform::Of(&GetTransform())) return *rect;
    // Asks the owner again, as Awake does, so callers get a reference and need no null test.
    return Owner().UseTransform<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        // A canvas that is disabled or inactive does not end the walk; the search carries on
        // through the parents.
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

// The context's alpha scales only the fourth channel: colour alpha 0.8, tint alpha 0.5 and context
// alpha 0.5 give 0.2.
Color Graphic::DrawColor(const GraphicDrawContext& context) const {
    return Color(m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b,
                 m_color.a * m_tint.a * context.alpha);
}

void Graphic::Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) {
    AppendQuad(context, context.rect, Rect{0.0f, 0.0f, 1.0f, 1.0f}, DrawColor(context), nullptr, out);
}

bool Graphic::Raycast(Vector2 point) const { return GetRectTransform().ContainsWorldPoint(point); }

void Graphic::AppendQuad(const GraphicDrawContext& context, const Rect& local, const Rect& uv, const Color& color,
                         const Bitmap* texture, std::vector<UIQuad>& out) {
    // Sliced images rely on this: a border of zero produces cells without width or height, which
    // add no quad.
    if (local.width == 0.0f || local.height == 0.0f) return;
    // The rect's v runs down the bitmap while y runs up the screen: the bottom edge takes the uv's far row.
    AppendCorners(context,
                  {Vector2(local.xMin(), local.yMin()), Vector2(local.xMin(), local.yMax()),
                   Vector2(local.xMax(), local.yMax()), Vector2(local.xMax(), local.yMin())},
                  {Vector2(uv.xMin(), uv.yMax()), Vector2(uv.xMin(), uv.yMin()), Vector2(uv.xMax(), uv.yMin()),
                   Vector2(uv.xMax(), uv.yMax())},
                  color, texture, out);
}

void Graphic::AppendCorners(const GraphicDrawContext& context, const std::array<Vector2, 4>& corners,
                            const std::array<Vector2, 4>& uvs, const Color& color, const Bitmap* texture,
                            std::vector<UIQuad>& out) {
    if (color.a <= 0.0f) return;
    UIQuad quad;
    // z = 0 and w = 1: the third column drops out.
    const Vector3 xAxis(context.localToWorld[0]);
    const Vector3 yAxis(context.localToWorld[1]);
    const Vector3 origin(context.localToWorld[3]);
    for (std::size_t i = 0; i < 4; ++i) {
        quad.corners[i] = origin + xAxis * corners[i].x + yAxis * corners[i].y;
        quad.uvs[i] = uvs[i];
    }
    quad.color = color;
    quad.texture = texture;
    if (context.clipping) {
        auto& c = quad.corners;
        float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
        for (const Vector3& p : c) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const Rect& clip = context.clip;
        // A quad that merely touches the clip's edge counts as outside and is dropped.
        if (maxX <= clip.xMin() || minX >= clip.xMax() || maxY <= clip.yMin() || minY >= clip.yMax()) return;
        // The comparison is exact and expects corners 0 and 1 on one vertical edge. A rectangle
        // turned by 90 degrees or any slanted shape fails it and is appended whole once it
        // overlaps the clip.
        const bool axisAligned = c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
        if (axisAligned && (minX < clip.xMin() || maxX > clip.xMax() || minY < clip.yMin() || maxY > clip.yMax())) {
            // Cut the rectangle to the clip and move its texture coordinates along.
            const float x0 = std::max(minX, clip.xMin()), x1 = std::min(maxX, clip.xMax());
            const float y0 = std::max(minY, clip.yMin()), y1 = std::min(maxY, clip.yMax());
            // Opposite corners are enough, since in an upright rectangle u depends on x alone and
            // v on y alone. They are copied here because the uvs are overwritten below.
            const Vector2 uvBottomLeft = quad.uvs[0], uvTopRight = quad.uvs[2];
            // Taken from the corners, not from the minimum and maximum, so a mirrored quad has
            // left greater than right. The copies also keep the original edges for u and v after
            // the corners are replaced.
            const float left = c[0].x, right = c[3].x, bottom = c[0].y, top = c[1].y;
            auto u = [&](float x) {
                return uvBottomLeft.x + (uvTopRight.x - uvBottomLeft.x) * (x - left) / (right - left);
            };
            auto v = [&](float y) {
                return uvBottomLeft.y + (uvTopRight.y - uvBottomLeft.y) * (y - bottom) / (top - bottom);
            };
            // Keeps corner 0 on its original side when the quad is mirrored. With left 100, right
            // 0 and a clip starting at 25, xs becomes {100, 25}; for uvs running from 0 to 1, u
            // then goes from 0 to 0.75.
            const float xs[2] = {left < right ? x0 : x1, left < right ? x1 : x0};
            const float ys[2] = {bottom < top ? y0 : y1, bottom < top ? y1 : y0};
            c[0] = {xs[0], ys[0], c[0].z};
            c[1] = {xs[0], ys[1], c[1].z};
            c[2] = {xs[1], ys[1], c[2].z};
            c[3] = {xs[1], ys[0], c[3].z};
            quad.uvs = {Vector2(u(xs[0]), v(ys[0])), Vector2(u(xs[0]), v(ys[1])), Vector2(u(xs[1]), v(ys[1])),
                        Vector2(u(xs[1]), v(ys[0]))};
        }
    }
    out.push_back(quad);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Graphic) {
    type.Field("m_color", &Engine::Graphic::m_color);
    type.Field("m_raycastTarget", &Engine::Graphic::m_raycastTarget);
}
