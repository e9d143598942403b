/*
 * Stacks the active children down the group's rectangle less its padding. ArrangeChildren measures
 * them all before placing any, because the alignment needs the total height. PreferredSize adds up
 * the same ChildSize results without moving anything, which lets an enclosing group ask how tall
 * this one wants to be.
 */
#include "engine/UI/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

// A layout group wins over a label on the same object, and a disabled one is passed over. A nested
// group may ask its own children in turn, so the measuring can run down the tree.
float VerticalLayoutGroup::PreferredHeightOf(RectTransform& child) {
    if (auto* group = child.Owner().GetComponent<LayoutGroup>(); group && group->IsEnabled())
        return group->PreferredSize().y;
    if (auto* label = child.Owner().GetComponent<Label>(); label && label->IsEnabled()) return label->PreferredHeight();
    return child.GetRect().height;
}

Vector2 VerticalLayoutGroup::ChildSize(RectTransform& child, float innerWidth) const {
    const Vector2 current = child.GetRect().size();
    return {m_childControlWidth ? innerWidth : current.x, m_childControlHeight ? PreferredHeightOf(child) : current.y};
}

void VerticalLayoutGroup::ArrangeChildren() {
    const std::vector<RectTransform*> children = ActiveChildren();
    // Also keeps the unsigned size() - 1 below from wrapping round at zero.
    if (children.empty()) return;
    const Vector2 size = Rect().GetRect().size();
    const Vector2 inner{size.x - static_cast<float>(m_padding.Horizontal()),
                        size.y - static_cast<float>(m_padding.Vertical())};
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = 0.0f;
    for (RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, inner.x));
        total += sizes.back().y;
    }
    total += m_spacing * static_cast<float>(children.size() - 1);
    // Heights 20 and 30 with spacing 5 total 55. With 10 of top padding and an aligned start of 0,
    // the children go to y = 10 and y = 35.
    float y = static_cast<float>(m_padding.top) + AlignedStart(inner, {0.0f, total}).y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Aligned for each child by its own width, so narrow and wide children can start at
        // different x.
        const float x = static_cast<float>(m_padding.left) + AlignedStart(inner, {sizes[i].x, 0.0f}).x;
        PlaceChild(*children[i], {x, y}, sizes[i]);
        y += sizes[i].y + m_spacing;
    }
}

Vector2 VerticalLayoutGroup::PreferredSize() {
    const std::vector<RectTransform*> children = ActiveChildren();
    const float innerWidth = Rect().GetRect().width - static_cast<float>(m_padding.Horizontal());
    Vector2 size{0.0f, 0.0f};
    for (RectTransform* child : children) {
        const Vector2 childSize = ChildSize(*child, innerWidth);
        // The widest child sets the width and the heights add up: 100x20 and 80x30 with spacing 5
        // give 100x55 before padding.
        size.x = std::max(size.x, childSize.x);
        size.y += childSize.y;
    }
    if (!children.empty()) size.y += m_spacing * static_cast<float>(children.size() - 1);
    return size + Vector2(static_cast<float>(m_padding.Horizontal()), static_cast<float>(m_padding.Vertical()));
}

}  // namespace Engine

ENGINE_REGISTER(Engine::VerticalLayoutGroup) {
    type.Base<Engine::LayoutGroup>();
    type.Field("m_spacing", &Engine::VerticalLayoutGroup::m_spacing);
    type.Field("m_childControlWidth", &Engine::VerticalLayoutGroup::m_childControlWidth);
    type.Field("m_childControlHeight", &Engine::VerticalLayoutGroup::m_childControlHeight);
}
