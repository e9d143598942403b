/*
 * Gives transitions the rectangle and canvas group to animate, preferring the assigned ones over
 * those on the body's own object.
 */
#include "VantorTools/Menus/Body.h"

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus {

Engine::RectTransform* Body::RectTransform() const {
    if (Engine::RectTransform* rect = rectTransform.Get()) return rect;
    return Engine::RectTransform::Of(&GetTransform());
}

Engine::CanvasGroup* Body::CanvasGroup() const {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) return group;
    return Owner().GetComponent<Engine::CanvasGroup>();
}

// Adds a group even when canvasGroup points to another object, so CanvasGroup() still has a
// fallback should that one go away.
void Body::Awake() {
    // A body always fades through a group of its own.
    if (!Owner().GetComponent<Engine::CanvasGroup>()) Owner().AddComponent<Engine::CanvasGroup>();
}

}  // namespace VantorTools::Menus

ENGINE_REGISTER(VantorTools::Menus::Body) {
    type.Field("rectTransform", &VantorTools::Menus::Body::rectTransform);
    type.Field("canvasGroup", &VantorTools::Menus::Body::canvasGroup);
}
