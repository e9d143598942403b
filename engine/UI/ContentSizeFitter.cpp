/*
 * Sizes a rectangle to the preferred size of the enabled layout group on the same object or,
 * failing that, its enabled label. The component is attached to the canvas service only while
 * enabled, and the layout pass there calls Fit. Children have to be fitted before their parents,
 * so that a parent measures final sizes.
 */
#include "engine/UI/ContentSizeFitter.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/Label.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Awake() { Owner().UseTransform<RectTransform>(); }
void ContentSizeFitter::OnEnable() { Runtime::Current().Service<CanvasService>().Attach(*this); }
void ContentSizeFitter::OnDisable() {
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

void ContentSizeFitter::Fit() {
    if (m_horizontalFit == FitMode::Unconstrained && m_verticalFit == FitMode::Unconstrained) return;
    RectTransform& rect = Owner().UseTransform<RectTransform>();
    Vector2 preferred = rect.GetRect().size();
    if (auto* group = Owner().GetComponent<LayoutGroup>(); group && group->IsEnabled()) {
        preferred = group->PreferredSize();
    } else if (auto* label = Owner().GetComponent<Label>(); label && label->IsEnabled()) {
        preferred = {label->PreferredWidth(), label->PreferredHeight()};
    } else {
        // With nothing to measure, the rectangle keeps the size it has.
        return;
    }
    rect.Reconcile();
    const Vector2 parentSize = rect.ParentSize();
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
        if (mode != FitMode::PreferredSize) continue;
        // The size delta is what comes on top of the anchored share of the parent. With a parent
        // 400 wide, anchors 0 to 1 and a preferred width of 300, it becomes 300 - 400 * 1 = -100;
        // with equal anchors it is simply 300.
        rect.m_sizeDelta[axis] = preferred[axis] - parentSize[axis] * (rect.m_anchorMax[axis] - rect.m_anchorMin[axis]);
    }
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::ContentSizeFitter::FitMode, {"Unconstrained", 0}, {"PreferredSize", 1})

ENGINE_REGISTER(Engine::ContentSizeFitter) {
    type.Field("m_horizontalFit", &Engine::ContentSizeFitter::m_horizontalFit);
    type.Field("m_verticalFit", &Engine::ContentSizeFitter::m_verticalFit);
}
