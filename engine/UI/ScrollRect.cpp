/*
 * Moves a content rectangle inside a viewport and pulls it back when it leaves a gap at an end.
 * Slack measures how far the content may still travel along one axis; dragging, clamping and the
 * normalized positions all start from it. The resulting offsets go through MoveContent, which
 * moves the content and tells the listeners. No scroll position is stored: it is worked out from
 * the two rectangles at each call, so a resize made elsewhere shows up in the next Slack.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void ScrollRect::Awake() { Owner().UseTransform<RectTransform>(); }

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* viewport = m_viewport.Get()) return *viewport;
    return Owner().UseTransform<RectTransform>();
}

// With no content both limits stay 0, which callers read as no room to move.
void ScrollRect::Slack(int axis, float& toLow, float& toHigh) const {
    toLow = toHigh = 0.0f;
    const RectTransform* content = m_content.Get();
    if (!content) return;
    const Rect view = Viewport().GetRect();
    // Measured in the viewport's own space, so both rectangles share units and origin and their
    // edges can be subtracted.
    const Rect inner = content->RectIn(Viewport());
    const float viewMin = axis == 0 ? view.xMin() : view.yMin();
    const float viewMax = axis == 0 ? view.xMax() : view.yMax();
    const float contentMin = axis == 0 ? inner.xMin() : inner.yMin();
    const float contentMax = axis == 0 ? inner.xMax() : inner.yMax();
    if (contentMax - contentMin <= viewMax - viewMin) {
        // Content that fits stays at the start: the top for vertical lists, the left for horizontal ones.
        const float shift = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
        // Equal limits leave one permitted place. A list spanning 20 to 80 in a viewport of 0 to
        // 100 gets 100 - 80 = 20 on the vertical axis.
        toLow = toHigh = shift;
        return;
    }
    // For a viewport of 0 to 100 and content from -50 to 250 this gives toLow = -150 and toHigh =
    // 50.
    toLow = viewMax - contentMax;  // the content's far end reaches the viewport's
    toHigh = viewMin - contentMin;
}

float ScrollRect::NormalizedPosition(int axis) const {
    float toLow = 0.0f;
    float toHigh = 0.0f;
    Slack(axis, toLow, toHigh);
    // Content that fits has equal limits, so this also keeps the division below from dividing by
    // zero.
    if (toHigh - toLow <= 1e-4f) return 1.0f;
    // At toLow = 0 the content's top end shows (vertical: 1); at toHigh = 0 its bottom (0).
    const float t = -toLow / (toHigh - toLow);
    return axis == 1 ? 1.0f - t : t;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    float toLow = 0.0f;
    float toHigh = 0.0f;
    Slack(axis, toLow, toHigh);
    const float t = axis == 1 ? 1.0f - std::clamp(value, 0.0f, 1.0f) : std::clamp(value, 0.0f, 1.0f);
    Vector2 offset{0.0f, 0.0f};
    // Slack is relative to where the content is now, so the result is a step and not a position.
    // With limits -150 and 50, a vertical value of 1 gives t = 0 and a step of -150, bringing the
    // content's top from 250 to 100.
    offset[axis] = toLow + (toHigh - toLow) * t;
    MoveContent(offset);
}

float ScrollRect::VerticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* content = m_content.Get();
    // A zero step ends here, so listeners are not called when nothing moves.
    if (!content || offset == Vector2(0.0f)) return;
    // Viewport units to the content's parent units (the same when the content sits in the viewport).
    const Transform* parent = content->Parent();
    Vector3 step = Viewport().TransformVector({offset.x, offset.y, 0.0f});
    // The w of 0 turns the step without adding the parent's translation.
    if (parent) step = Vector3(parent->WorldToLocalMatrix() * Vector4(step, 0.0f));
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2(step.x, step.y));
    // Invoked after the move, so listeners get the new positions.
    m_onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollRect::Clamp() {
    Vector2 offset{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        float toLow = 0.0f;
        float toHigh = 0.0f;
        Slack(axis, toLow, toHigh);
        // Within bounds the slack straddles zero; outside it, move by the smaller correction.
        if (toLow > 0.0f) offset[axis] = toLow;
        else if (toHigh < 0.0f) offset[axis] = toHigh;
    }
    // The tolerance keeps rounding residue from moving the content and calling listeners each
    // frame.
    if (std::fabs(offset.x) > 1e-4f || std::fabs(offset.y) > 1e-4f) MoveContent(offset);
}

// Nothing to remember: OnDrag works from each event's delta, not from a starting point.
void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !m_content) return;
    // Screen pixels to viewport units.
    const Vector3 local(Viewport().WorldToLocalMatrix() * Vector4(data.delta.x, data.delta.y, 0.0f, 0.0f));
    Vector2 offset{m_horizontal ? local.x : 0.0f, m_vertical ? local.y : 0.0f};
    float toLow = 0.0f;
    float toHigh = 0.0f;
    for (int axis = 0; axis < 2; ++axis) {
        Slack(axis, toLow, toHigh);
        // Widening the limits to include 0 lets an axis with dragging off stay still, and keeps
        // the lower bound from exceeding the upper, as std::clamp requires. With limits -150 and
        // 50, a drag of 80 moves 50.
        offset[axis] = std::clamp(offset[axis], std::min(toLow, 0.0f), std::max(toHigh, 0.0f));
    }
    MoveContent(offset);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { Clamp(); }

void ScrollRect::LateUpdate() { Clamp(); }

}  // namespace Engine

ENGINE_REGISTER(Engine::ScrollRect) {
    type.Field("m_content", &Engine::ScrollRect::m_content);
    type.Field("m_viewport", &Engine::ScrollRect::m_viewport);
    type.Field("m_horizontal", &Engine::ScrollRect::m_horizontal);
    type.Field("m_vertical", &Engine::ScrollRect::m_vertical);
    type.Field("m_onValueChanged", &Engine::ScrollRect::m_onValueChanged);
}
