/*
 * Reports which graphics of one canvas lie under a screen point by walking the canvas service's
 * item list. The canvas must sit on the same object as this component; without it, or without the
 * service, the result is empty.
 */
#include "engine/UI/GraphicRaycaster.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void GraphicRaycaster::Awake() { Owner().UseTransform<RectTransform>(); }
void GraphicRaycaster::OnEnable() {
    Runtime& runtime = Runtime::Current();
    runtime.Service<CanvasService>().Attach(*this);
    runtime.Service<EventSystem>();  // what can be touched needs something to route the touches
}
void GraphicRaycaster::OnDisable() {
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

std::vector<Graphic*> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<Graphic*> hits;
    const auto* service = Runtime::Current().FindService<CanvasService>();
    const Canvas* own = Owner().GetComponent<Canvas>();
    if (!service || !own) return hits;
    const auto& items = service->Items();
    // Walked from the back because later items are drawn over earlier ones, which puts the
    // top-most hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->canvas != own || !it->raycastable || !it->graphic) continue;
        // A point outside the item's clip misses, even where the graphic's own rectangle extends
        // beneath it.
        if (it->clipping && !it->clip.Contains(screenPoint)) continue;
        if (it->graphic->Raycast(screenPoint)) hits.push_back(it->graphic);
    }
    return hits;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::GraphicRaycaster) {}
