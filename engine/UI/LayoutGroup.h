#pragma once
// Base of the components that place their children (grids, lists). The canvases' layout pass asks every
// enabled one to arrange its children, parents before children, after the content size fitters have sized
// their objects (children before parents) and before rect transforms are placed.
#include "engine/Core/Component.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Text/TextLayout.h"

namespace Engine {

class RectTransform;

// Space kept free inside a layout group's rectangle.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component {
    ENGINE_REFLECTABLE();

public:
    // Places the active children now.
    virtual void ArrangeChildren() = 0;
    // The size that holds every active child with the padding and spacing.
    virtual Vector2 PreferredSize() = 0;

    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { m_padding = padding; }
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform& Rect() const;
    // The children that take part: active, with a rect transform, in sibling order.
    std::vector<RectTransform*> ActiveChildren() const;
    // Where a block of `size` starts inside `space` (from its top-left) for the child alignment.
    Vector2 AlignedStart(Vector2 space, Vector2 size) const;
    // Puts a child's top-left corner at `topLeft` (from the group's top-left, y downward) with `size`.
    void PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
