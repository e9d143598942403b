#pragma once
// Base of everything a canvas draws (images, labels): a colour, whether pointers can hit it, and how it
// turns into quads. A selectable's tint multiplies the colour without replacing it.
#include <cstddef>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/UIDrawList.h"

namespace Engine {

class Canvas;
class RectTransform;

// What the canvas pass hands each graphic it draws.
struct GraphicDrawContext {
    Matrix4x4 localToWorld{1.0f};  // the graphic's rect space to the layer's space (screen pixels or world)
    Rect rect;                     // the graphic's rectangle, as the layout pass placed it
    float alpha = 1.0f;            // the canvas groups' product
    float pixelsPerUnit = 1.0f;    // screen pixels per local unit, for rasterising text
    bool clipping = false;         // a rect mask above: draw only inside `clip` (layer space)
    Rect clip;
};

class Graphic : public Component {
    ENGINE_REFLECTABLE();

public:
    const Color& GetColor() const { return m_color; }
    virtual void SetColor(const Color& color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    const Color& Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    RectTransform& GetRectTransform() const;
    // The nearest active, enabled canvas on the object or above; null outside any.
    Canvas* GetCanvas() const;

    // Appends this graphic's quads in layer space.
    virtual void Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out);
    // Whether a point of the layer's space (screen pixels for screen canvases) hits the graphic.
    virtual bool Raycast(Vector2 point) const;

    void Awake() override;
    // Join and leave the canvases' pass; a subclass that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;

    // One quad of the rect space, transformed and clipped into the layer.
    static void AppendQuad(const GraphicDrawContext& context, const Rect& local, const Rect& uv, const Color& color,
                           const Bitmap* texture, std::vector<UIQuad>& out);
    // A quadrilateral given by its four corners (bottom-left, top-left, top-right, bottom-right) and their
    // texture coordinates, in rect space. Not clipped unless it is an axis-aligned rectangle.
    static void AppendCorners(const GraphicDrawContext& context, const std::array<Vector2, 4>& corners,
                              const std::array<Vector2, 4>& uvs, const Color& color, const Bitmap* texture,
                              std::vector<UIQuad>& out);

protected:
    // Colour times tint times the groups' alpha.
    Color DrawColor(const GraphicDrawContext& context) const;

    Color m_color = Color::White();
    bool m_raycastTarget = true;
    Color m_tint = Color::White();

private:
    friend class CanvasService;
    std::size_t m_drawItem = static_cast<std::size_t>(-1);  // its place in the last pass's draw list
};

}  // namespace Engine
