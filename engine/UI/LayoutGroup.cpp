/*
 * Shared half of the layout groups: enabled groups are attached to the canvas service, and
 * deriving classes use the helpers here to collect children, align the block they form and write
 * each child's anchors, size and position.
 */
#include "engine/UI/LayoutGroup.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void LayoutGroup::Awake() { Owner().UseTransform<RectTransform>(); }
void LayoutGroup::OnEnable() { Runtime::Current().Service<CanvasService>().Attach(*this); }
void LayoutGroup::OnDisable() {
    // The service may be gone by now; then there is nothing to detach from.
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

RectTransform& LayoutGroup::Rect() const { return Owner().UseTransform<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        if (auto* rect = RectTransform::Of(child)) children.push_back(rect);
    }
    return children;
}

Vector2 LayoutGroup::AlignedStart(Vector2 space, Vector2 size) const {
    // The anchors run row by row, three to a row: MiddleRight is 5, so column 1 and row 0.5, and a
    // 60x20 block in 100x40 starts at (40, 10).
    const int anchor = static_cast<int>(m_childAlignment);
    const float column = static_cast<float>(anchor % 3) * 0.5f;
    const float row = static_cast<float>(anchor / 3) * 0.5f;
    return {(space.x - size.x) * column, (space.y - size.y) * row};
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size) const {
    child.Reconcile();
    child.m_anchorMin = {0.0f, 1.0f};
    child.m_anchorMax = {0.0f, 1.0f};
    child.m_sizeDelta = size;
    // Written without a relayout; the placing that follows reads these fields. y turns upward
    // here: a 40x20 child with a centred pivot and its top-left at (10, 5) gets (30, -15).
    child.m_anchoredPosition = {topLeft.x + child.m_pivot.x * size.x, -(topLeft.y + (1.0f - child.m_pivot.y) * size.y)};
}

}  // namespace Engine

ENGINE_REGISTER(Engine::RectOffset) {
    type.Field("left", &Engine::RectOffset::left);
    type.Field("right", &Engine::RectOffset::right);
    type.Field("top", &Engine::RectOffset::top);
    type.Field("bottom", &Engine::RectOffset::bottom);
}

ENGINE_REGISTER(Engine::LayoutGroup) {
    type.Field("m_padding", &Engine::LayoutGroup::m_padding);
    type.Field("m_childAlignment", &Engine::LayoutGroup::m_childAlignment);
}
