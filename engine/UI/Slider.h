#pragma once
// A value between a minimum and a maximum (whole numbers optionally), shown by a fill rectangle that
// stretches from the start to the value and a handle at the value. A finger sets it where it presses and
// drags along the track (the fill's or the handle's parent rectangle, else the slider's own).
#include "engine/Reflection/ListenerList.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Slider final : public Selectable, public IDragHandler {
    ENGINE_REFLECTABLE();

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return m_value; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    ListenerList<float>& OnValueChanged() { return m_onValueChanged; }

    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    Direction m_direction = Direction::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    ListenerList<float> m_onValueChanged;
};

}  // namespace Engine
