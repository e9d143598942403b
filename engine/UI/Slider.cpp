/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer input runs the other way: a screen point becomes a fraction of the track, then a value,
 * and passes through SetValue like a change made from code. SetValue notifies listeners only when
 * the clamped value differs, while SetValueWithoutNotify and OnEnable change it silently. Drawing
 * and pointer input must agree on axis and direction, or the handle would not follow the finger.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value into the range without calling listeners.
    m_value = Clamped(m_value);
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // The range may run backwards; sorting the ends first meets std::clamp's requirement that low
    // not exceed high.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    value = std::clamp(value, low, high);
    if (m_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamped(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float clamped = Clamped(value);
    if (clamped == m_value) {
        // The value can stay the same while its place changes: 5 moves from one half to one
        // quarter when the range 0 to 10 becomes 0 to 20.
        UpdateVisuals();
        return;
    }
    // Stored before listeners run, so a listener that sets the same value again ends in the branch
    // above instead of looping.
    m_value = clamped;
    UpdateVisuals();
    m_onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide zero by zero.
    if (m_maxValue == m_minValue) return 0.0f;
    // Backwards ranges work because both differences change sign: 2.5 in a range from 10 to 0
    // gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max) {
    m_minValue = min;
    m_maxValue = max;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        // The fill grows from the starting edge. At n = 0.3, LeftToRight spans 0 to 0.3 and
        // RightToLeft spans 0.7 to 1.
        if (reversed) min[axis] = 1.0f - n;
        else max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        // Equal anchors pin the handle to one point along the axis, so its length there comes from
        // its size delta alone; across the axis it spans the parent.
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* track = nullptr;
    // The handle's parent comes first because the handle's anchors are fractions of that
    // rectangle, so the same rectangle turns a point back into a fraction. The fill's parent and
    // the slider's own rectangle are fallbacks.
    if (const RectTransform* handle = m_handleRect.Get()) track = RectTransform::Of(handle->Parent());
    if (!track) {
        if (const RectTransform* fill = m_fillRect.Get()) track = RectTransform::Of(fill->Parent());
    }
    if (!track) track = &GetRectTransform();
    const Rect rect = track->GetRect();
    const Vector3 local = track->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    const int axis = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    const float length = axis == 0 ? rect.width : rect.height;
    // A track without length gives no fraction, so the value is left alone.
    if (length <= 0.0f) return;
    // Local coordinates start at the pivot, hence the subtraction of the minimum. On a track 200
    // wide with a centred pivot, x = 50 gives (50 + 100) / 200 = 0.75, which RightToLeft turns
    // into 0.25.
    float n = ((axis == 0 ? local.x : local.y) - (axis == 0 ? rect.xMin() : rect.yMin())) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Uses the absolute position, so a finger beyond the track's end holds the value at that end.
    // Interactability is tested per event, so a drag stops having effect once it is lost.
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::Slider::Direction, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
                     {"TopToBottom", 3})

ENGINE_REGISTER(Engine::Slider) {
    // The inherited fields are registered with Selectable and are not repeated here.
    type.Base<Engine::Selectable>();
    type.Field("m_fillRect", &Engine::Slider::m_fillRect);
    type.Field("m_handleRect", &Engine::Slider::m_handleRect);
    type.Field("m_direction", &Engine::Slider::m_direction);
    type.Field("m_minValue", &Engine::Slider::m_minValue);
    type.Field("m_maxValue", &Engine::Slider::m_maxValue);
    type.Field("m_wholeNumbers", &Engine::Slider::m_wholeNumbers);
    type.Field("m_value", &Engine::Slider::m_value);
    type.Field("m_onValueChanged", &Engine::Slider::m_onValueChanged);
    type.Method("SetValue", &Engine::Slider::SetValue, {"value"});
}
