/*
 * Hands the rebuild to the canvas service before returning, and keeps no state of its own.
 */
#include "engine/UI/LayoutRebuilder.h"

#include "engine/Core/Runtime.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Runtime::Current().Service<CanvasService>().RebuildLayout(root);
}

}  // namespace Engine
