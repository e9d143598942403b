/*
 * Flattens the canvases placed by a layout pass into one array of quads and a list of layers, each
 * naming its range in that array. The full build runs a pass and then the same listing code as the
 * variant that reuses the last one. Each graphic appends its own quads from a context filled in
 * for it.
 */
#include "engine/UI/UIDrawList.h"

#include <cmath>

#include "engine/Core/Runtime.h"
#include "engine/Input/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

void BuildDrawList(Runtime& runtime, UIDrawList& out) {
    runtime.Service<CanvasService>().UpdateLayout();
    BuildDrawListFromLastPass(runtime, out);
}

void BuildDrawListFromLastPass(Runtime& runtime, UIDrawList& out) {
    out.Clear();
    out.screenWidth = Screen::Width();
    out.screenHeight = Screen::Height();
    const CanvasService& service = runtime.Service<CanvasService>();
    const auto& items = service.Items();
    // Shared by all graphics, so a field must be set for each item or the previous one's value
    // carries over.
    GraphicDrawContext context;
    for (const CanvasService::Layer& layer : service.Layers()) {
        if (!layer.canvas) continue;
        UIDrawLayer drawn;
        drawn.space = layer.space;
        drawn.sortingOrder = layer.sortingOrder;
        drawn.canvasId = layer.canvas->InstanceId();
        drawn.worldCenter = layer.canvas->GetTransform().Position();
        // An index rather than a pointer, because the array may move as it grows.
        drawn.firstQuad = out.quads.size();
        for (std::size_t i = layer.firstItem; i < layer.firstItem + layer.itemCount; ++i) {
            const CanvasService::DrawItem& item = items[i];
            if (!item.graphic || item.alpha <= 0.0f) continue;
            // Row [1] is the local y axis; turning it in the plane keeps its length, so (0, 2) and
            // (-2, 0) both give 2 pixels per unit.
            const Matrix4x4& matrix = item.graphic->GetTransform().LocalToWorldMatrix();
            context.localToWorld = matrix;
            context.rect = item.rect;
            context.alpha = item.alpha;
            // Screen layers are in pixels, so the length of the local y axis is pixels per unit; world
            // canvases rasterise text as if a canvas unit were a pixel.
            context.pixelsPerUnit = layer.space == UISpace::Screen
                                        ? std::sqrt(matrix[1][0] * matrix[1][0] + matrix[1][1] * matrix[1][1])
                                        : 1.0f;
            context.clipping = item.clipping;
            context.clip = item.clip;
            item.graphic->Draw(context, out.quads);
        }
        drawn.quadCount = out.quads.size() - drawn.firstQuad;
        out.layers.push_back(drawn);
    }
}

void BuildDrawList(UIDrawList& out) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        BuildDrawList(*runtime, out);
    } else {
        // Drops the last frame's quads when there is no runtime; the screen size keeps its old
        // values.
        out.Clear();
    }
}

}  // namespace Engine::UI
