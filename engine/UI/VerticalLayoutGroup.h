#pragma once
// Stacks the children from the top, one under the other: a list. Optionally each child takes the group's
// inner width, and its preferred height (a label's text height, a nested group's content).
#include "engine/UI/LayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup final : public LayoutGroup {
    ENGINE_REFLECTABLE();

public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool ChildControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool value) { m_childControlWidth = value; }
    bool ChildControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool value) { m_childControlHeight = value; }

    void ArrangeChildren() override;
    Vector2 PreferredSize() override;

    // What a child would like to be as tall as: its label's text, its own group's content, else its height.
    static float PreferredHeightOf(RectTransform& child);

private:
    Vector2 ChildSize(RectTransform& child, float innerWidth) const;

    float m_spacing = 0.0f;
    bool m_childControlWidth = true;
    bool m_childControlHeight = false;
};

}  // namespace Engine
