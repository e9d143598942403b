/*
 * Derives rectangles and local positions from anchors, pivot, size delta and anchored position.
 * Setters change those values and call Relayout, which places this transform and the rect
 * transforms below it, parents first. Place records what it wrote, and Reconcile compares that
 * record with the current local position, so a move made directly on the transform is taken over
 * into the anchored position instead of being undone. Changed rectangles are reported to the
 * object's components during placement, so handlers can run inside a setter.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {

const RectTransform* ParentRectTransform(const Transform& transform) { return RectTransform::Of(transform.Parent()); }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vector2 RectTransform::ParentSize() const { return ParentRect().size(); }

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform(*this);
    // Without a rect transform as direct parent the rectangle is empty, and the size is the size
    // delta alone.
    return parent ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    // A parent 200 wide, anchors 0.25 and 0.75 and a size delta of 20 give 0.5 * 200 + 20 = 120; a
    // pivot of 0.5 makes that -60 to 60.
    const Vector2 size = Mul(ParentSize(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // Anchored positions count from a point between the anchors, at the pivot's share: anchors
    // 0.25 and 0.75 with pivot 0 give 0.25, which is x = -50 in a parent from -100 to 100.
    const Vector2 anchor = m_anchorMin + Mul(m_anchorMax - m_anchorMin, m_pivot);
    return parentRect.position() + Mul(parentRect.size(), anchor);
}

void RectTransform::Reconcile() const {
    // An anchored position changed since the last placement wins over a moved transform.
    if (!m_placed || m_anchoredPosition != m_placedAnchored) return;
    const Vector3& local = LocalPosition();
    if (local.x == m_placedLocal.x && local.y == m_placedLocal.y) return;
    // With a reference of 10 and an anchored x of 5 the local x was 15; moved to 22, the anchored
    // x becomes 12.
    m_anchoredPosition = Vector2(local.x, local.y) - m_placedReference;
}

Vector2 RectTransform::AnchoredPosition() const {
    Reconcile();
    return m_anchoredPosition;
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Reconcile();
    return {m_anchoredPosition.x, m_anchoredPosition.y, LocalPosition().z};
}

void RectTransform::Place(const Rect& parentRect, bool hasParentRect) {
    Reconcile();
    const Vector2 reference = hasParentRect ? AnchorReference(parentRect) : Vector2(0.0f);
    const Vector3 current = LocalPosition();
    const Vector3 wanted{reference.x + m_anchoredPosition.x, reference.y + m_anchoredPosition.y, current.z};
    if (wanted != current) SetLocalPosition(wanted);
    m_placed = true;
    m_placedLocal = wanted;
    m_placedAnchored = m_anchoredPosition;
    m_placedReference = reference;

    const Vector2 size = Mul(parentRect.size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    const Rect rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    // The first placement only notes the rectangle, so components hear of changes and not of the
    // initial size.
    if (!m_notified) {
        m_notified = true;
        m_notifiedRect = rect;
        return;
    }
    if (rect == m_notifiedRect) return;
    // Noted even while the object is inactive, so a change made then is not reported later.
    m_notifiedRect = rect;
    if (!Owner().ActiveInHierarchy()) return;
    // A handler may add or remove components: go over a copy.
    std::vector<Component*> listeners;
    for (const auto& component : Owner().Components()) listeners.push_back(component.get());
    // A handler may destroy this transform; the loop then stops before touching members.
    const Ref<RectTransform> self(this);
    for (Component* component : listeners) {
        if (!self) return;
        if (component == this || !component->HasAwoken() || !component->IsActiveAndEnabled()) continue;
        component->OnRectTransformDimensionsChange();
    }
}

namespace {
// Rect transforms below a plain transform have no parent rectangle; they are placed all the same.
void PlaceBelowPlain(Transform& plain, void (*place)(RectTransform&)) {
    for (std::size_t i = 0; i < plain.Children().size(); ++i) {
        Transform* child = plain.Children()[i];
        if (auto* rect = RectTransform::Of(child)) place(*rect);
        else PlaceBelowPlain(*child, place);
    }
}
}  // namespace

void RectTransform::PlaceTree(const Rect& parentRect, bool hasParentRect) {
    Place(parentRect, hasParentRect);
    // Place has just left the current rectangle here, which spares the children a walk back up the
    // parents.
    const Rect own = m_notifiedRect;
    // Index loop: a size-change handler may add children.
    for (std::size_t i = 0; i < Children().size(); ++i) {
        Transform* child = Children()[i];
        if (auto* rect = Of(child)) rect->PlaceTree(own, true);
        else PlaceBelowPlain(*child, [](RectTransform& below) { below.PlaceTree(Rect{}, false); });
    }
}

void RectTransform::UpdateLayout() {
    const RectTransform* parent = ParentRectTransform(*this);
    PlaceTree(parent ? parent->GetRect() : Rect{}, parent != nullptr);
}

void RectTransform::Relayout() { UpdateLayout(); }

void RectTransform::OnParentChanged() {
    // Kept in place in the world (the local position changed): the anchored position follows it in the new
    // parent. Kept in local terms: the anchored position stays and the layout places it anew.
    if (m_placed) {
        const Vector3& local = LocalPosition();
        if (local.x != m_placedLocal.x || local.y != m_placedLocal.y) {
            const RectTransform* parent = ParentRectTransform(*this);
            const Vector2 reference = parent ? AnchorReference(parent->GetRect()) : Vector2(0.0f);
            m_anchoredPosition = Vector2(local.x, local.y) - reference;
        }
    }
    // Keeps the Reconcile inside Place from measuring against the former parent's reference.
    m_placed = false;
    UpdateLayout();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Reconcile();
    m_anchorMin = value;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Reconcile();
    m_anchorMax = value;
    Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Reconcile();
    m_anchorMin = min;
    m_anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(Vector2 value) {
    Reconcile();
    // With both anchors at one point the pivot stays where it is and the rectangle shifts around
    // it: 100 wide, going from pivot 0.5 to 0, -50 to 50 becomes 0 to 100.
    m_pivot = value;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    m_anchoredPosition = value;
    Relayout();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    m_anchoredPosition = {value.x, value.y};
    const Vector3 local = LocalPosition();
    if (local.z != value.z) SetLocalPosition({local.x, local.y, value.z});
    m_placedLocal.z = value.z;
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Reconcile();
    m_sizeDelta = value;
    Relayout();
}

// The offsets are the distances of the lower-left and upper-right corners from their anchors: a
// size delta of -20 with pivot 0.5 and anchored position 0 gives 10 and -10.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(m_sizeDelta, m_pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(m_sizeDelta, Vector2(1.0f) - m_pivot); }

void RectTransform::SetOffsetMin(Vector2 value) {
    Reconcile();
    // The upper-right corner holds while the lower-left moves: size delta 100, pivot 0.5 and
    // anchored 0 span -50 to 50; setting -30 gives offset 20, size delta 80 and anchored 10, which
    // span -30 to 50.
    const Vector2 offset = value - (m_anchoredPosition - Mul(m_sizeDelta, m_pivot));
    m_sizeDelta -= offset;
    m_anchoredPosition += Mul(offset, Vector2(1.0f) - m_pivot);
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Reconcile();
    const Vector2 offset = value - (m_anchoredPosition + Mul(m_sizeDelta, Vector2(1.0f) - m_pivot));
    m_sizeDelta += offset;
    // Here the lower-left corner holds, so the position moves by the pivot's share of the growth.
    m_anchoredPosition += Mul(offset, m_pivot);
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Reconcile();
    const int i = static_cast<int>(axis);
    // A size of 150 in a parent 200 wide with anchors 0 and 1 gives -50. With the anchors apart,
    // the size still follows later changes of the parent.
    m_sizeDelta[i] = size - ParentSize()[i] * (m_anchorMax[i] - m_anchorMin[i]);
    Relayout();
}

void RectTransform::Stretch() {
    Reconcile();
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_sizeDelta = {0.0f, 0.0f};
    m_anchoredPosition = {0.0f, 0.0f};
    Relayout();
}

// In order: bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& matrix = LocalToWorldMatrix();
    for (Vector3& corner : corners) corner = Vector3(matrix * Vector4(corner, 1.0f));
    return corners;
}

// The upright box around the corners, so a rotated rectangle gives a larger one: a 2x2 square
// turned by 45 degrees is about 2.83 wide.
Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::RectIn(const Transform& space) const {
    const auto corners = GetWorldCorners();
    const Matrix4x4 toSpace = space.WorldToLocalMatrix();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vector3& corner : corners) {
        const Vector3 c(toSpace * Vector4(corner, 1.0f));
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // Tested in local space, so rotation and scale are accounted for. The point is taken at world
    // z 0, and the edges count as inside.
    const Vector3 local(WorldToLocalMatrix() * Vector4(point.x, point.y, 0.0f, 1.0f));
    const Rect r = GetRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine

ENGINE_REGISTER(Engine::RectTransform) {
    type.Field("m_anchorMin", &Engine::RectTransform::m_anchorMin);
    type.Field("m_anchorMax", &Engine::RectTransform::m_anchorMax);
    type.Field("m_anchoredPosition", &Engine::RectTransform::m_anchoredPosition);
    type.Field("m_sizeDelta", &Engine::RectTransform::m_sizeDelta);
    type.Field("m_pivot", &Engine::RectTransform::m_pivot);
}
