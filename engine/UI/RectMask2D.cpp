/*
 * Ensures a rect transform on its object and stays attached to the canvas service while enabled;
 * the clipping itself is not done here.
 */
#include "engine/UI/RectMask2D.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void RectMask2D::Awake() { Owner().UseTransform<RectTransform>(); }
void RectMask2D::OnEnable() { Runtime::Current().Service<CanvasService>().Attach(*this); }
void RectMask2D::OnDisable() {
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

}  // namespace Engine

// No fields: the mask's area is its object's rectangle.
ENGINE_REGISTER(Engine::RectMask2D) {}
