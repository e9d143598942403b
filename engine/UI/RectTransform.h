#pragma once
// The transform of UI elements: a rectangle placed in its parent's rectangle by anchors (fractions of the
// parent's size), a pivot (fraction of its own size), an anchored position (the pivot's offset from the
// anchor point) and a size delta (its size beyond the anchors' span).
//
//   size          = parentSize * (anchorMax - anchorMin) + sizeDelta
//   localPosition = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   offsetMin     = anchoredPosition - sizeDelta * pivot          (lower-left corner from anchorMin)
//   offsetMax     = anchoredPosition + sizeDelta * (1 - pivot)    (upper-right corner from anchorMax)
//
// The anchored position is what is kept: when the parent's rectangle changes, the local position follows.
// Moving the transform by its position (SetPosition, SetLocalPosition, a tween) moves the anchored position
// with it. When the rectangle's size or pivot changes, the components of the object hear
// OnRectTransformDimensionsChange (the layout pass of the canvases finds changes made any other way).
#include <array>
#include <typeinfo>

#include "engine/Core/Transform.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class RectTransform final : public Transform {
    ENGINE_REFLECTABLE();

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The transform as a rect transform, or null (cheaper than a dynamic cast: the class is final).
    static RectTransform* Of(Transform* transform) {
        return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform)
                                                                        : nullptr;
    }
    static const RectTransform* Of(const Transform* transform) {
        return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<const RectTransform*>(transform)
                                                                        : nullptr;
    }

    // The rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().size(); }

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Makes the size along one axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners, no offsets: the rectangle covers its parent.
    void Stretch();

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world-space bounds of the corners in x and y: for screen-space canvases, screen pixels.
    Rect WorldRect() const;
    // The rectangle in the local space of another rect transform (its canvas, for one).
    Rect RectIn(const Transform& space) const;
    // Whether a world-space (for screen-space canvases: screen) point lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 point) const;

    // Brings the local position in line with the layout and tells the object's components when the
    // rectangle changed since the last time; then the same below. The canvases' layout pass and every
    // setter here call it; game code rarely needs to.
    void UpdateLayout();

protected:
    void OnParentChanged() override;

private:
    friend class CanvasService;
    friend class Canvas;
    // Layout controllers write the fields and leave placing to the layout pass.
    friend class LayoutGroup;
    friend class ContentSizeFitter;

    Vector2 ParentSize() const;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Reconcile() const;  // adopts a move made through the transform's position
    void Place(const Rect& parentRect, bool hasParentRect);
    void PlaceTree(const Rect& parentRect, bool hasParentRect);
    void Relayout();  // after a change of this rectangle's own fields

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    mutable Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_pivot{0.5f, 0.5f};

    // What the layout last wrote, to tell its own moves from others'.
    bool m_placed = false;
    Vector3 m_placedLocal{0.0f};
    Vector2 m_placedAnchored{0.0f};
    Vector2 m_placedReference{0.0f};
    bool m_notified = false;
    Rect m_notifiedRect;
};

}  // namespace Engine
