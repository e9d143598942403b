#pragma once
// A viewport onto content larger than itself, moved by dragging: the log list of the inspector. The
// content is a child of the viewport (the scroll rect's own rectangle unless one is set) and is kept from
// leaving gaps at either end; put a RectMask2D on the viewport to hide what is outside it.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_REFLECTABLE();

public:
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value) { m_horizontal = value; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool value) { m_vertical = value; }

    // 0 at the bottom (or left) end of the content, 1 at the top (or right); 1 for content that fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    ListenerList<Vector2>& OnValueChanged() { return m_onValueChanged; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Awake() override;
    // Content that changed size this frame is brought back within bounds.
    void LateUpdate() override;

private:
    // How far the content may move along an axis from where it is (in viewport units): [min, max].
    void Slack(int axis, float& toLow, float& toHigh) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    void MoveContent(Vector2 offset);
    void Clamp();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    ListenerList<Vector2> m_onValueChanged;
};

}  // namespace Engine
