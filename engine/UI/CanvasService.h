#pragma once
// The canvases of a runtime and their layout pass. Each pass, for every canvas in drawing order: drives
// screen-space roots to the screen (with their scalers), runs the content size fitters and layout groups,
// places every rect transform (telling components of changed rectangles), and lists the graphics to draw
// in order with what the canvas groups and rect masks above them make of them. The pass runs in the input
// phase (before pointers are handled), at the end of every frame (the rendering phase, whether or not anything
// is drawn: what the game and the autoplay bot read of the screen must not depend on drawing) and whenever a
// draw list is built; after tweens (before LateUpdate) it places without listing. UI components join it while
// they are enabled; one that leaves is taken off the last pass's lists at once.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Math/Rect.h"
#include "engine/UI/UIDrawList.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class LayoutGroup;
class RectMask2D;
class SceneObject;
class Transform;

class CanvasService final : public RuntimeService {
public:
    // After the input service and the tweens, so that the pass sees this frame's touches and tweened values.
    static constexpr int ServicePriority = 500;

    struct DrawItem {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;  // the nearest canvas
        std::uint32_t layer = 0;
        Rect rect;  // the graphic's rectangle as the pass placed it
        float alpha = 1.0f;
        bool interactable = true;
        bool raycastable = false;  // a raycast target, not blocked by a group, on a canvas with a raycaster
        bool clipping = false;
        Rect clip;  // layer space
    };
    struct Layer {
        Canvas* canvas = nullptr;
        UISpace space = UISpace::Screen;
        int sortingOrder = 0;
        std::size_t firstItem = 0;
        std::size_t itemCount = 0;
    };

    CanvasService();
    ~CanvasService() override;

    // Called by UI components when enabled and disabled.
    void Attach(Component& component);
    void Detach(Component& component);

    void UpdateLayout() { Pass(true); }
    // Places the tree of the root canvas at or above `canvas` now; the draw lists wait for the next pass.
    // A canvas enabled mid-frame costs its own tree, not a pass over every canvas.
    void Place(Canvas& canvas);
    // Runs the content size fitters and layout groups below `root` and places its rect transforms, now.
    void RebuildLayout(Transform& root);
    // The last pass's layers, back to front, and their graphics in drawing order.
    const std::vector<Layer>& Layers() const { return m_layers; }
    const std::vector<DrawItem>& Items() const { return m_items; }
    std::uint64_t PassCount() const { return m_passes; }

    void OnInput() override { Pass(true); }
    // Places and tells of size changes before LateUpdate; the lists wait for the next full pass.
    void OnAfterRoutines() override { Pass(false); }
    // The frame as it will be drawn, drawn or not: the draw list built in the same phase reads this pass.
    void OnRender() override { Pass(true); }
    void OnShutdown() override;
    int Priority() const override { return ServicePriority; }

private:
    struct Node {
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        Canvas* canvas = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        RectMask2D* mask = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        bool Empty() const;
    };
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipping = false;
        Rect clip;
        Canvas* canvas = nullptr;
        bool raycaster = false;
    };

    void Pass(bool collect);
    const Node* NodeOf(const Transform& transform) const;
    // The outermost active, enabled canvas above this one; none for a root. Looked up among the attached
    // canvases' objects rather than through each ancestor's components.
    Canvas* OutermostCanvasAbove(const Canvas& canvas) const;
    void SortLayers(std::vector<Canvas*>& layers) const;
    // Drives a root canvas to the screen (or sizes a world-space one), runs its layout controllers, places it.
    void PlaceRoot(Canvas& canvas, float width, float height);
    void RunLayoutControllers(Transform& root);
    void Fit(Transform& transform);
    void Arrange(Transform& transform);
    void Collect(Transform& transform, State state, std::uint32_t layer, bool isLayerRoot);

    std::unordered_map<const SceneObject*, Node> m_nodes;
    std::vector<Canvas*> m_canvases;
    // The objects of the attached canvases, sorted: small and hot, unlike the node map, for ancestor walks.
    std::vector<std::pair<const SceneObject*, Canvas*>> m_canvasObjects;
    std::vector<Canvas*> m_layerCanvases;  // scratch
    std::vector<Layer> m_layers;
    std::vector<DrawItem> m_items;
    int m_layoutControllers = 0;
    std::uint64_t m_passes = 0;
    bool m_inPass = false;
};

}  // namespace Engine
