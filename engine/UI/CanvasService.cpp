/*
 * Keeps a registry of enabled UI components by scene object and turns it, pass by pass, into
 * layers and a flat list of draw items. Components attach and detach themselves; a pass picks the
 * canvases that form layers, sorts them, places the roots with their fitters and layout groups,
 * then walks each layer's hierarchy to collect its graphics. Sizes must be settled before
 * collecting, because the items record rectangles. Layers and graphics refer to items by index, so
 * entries may be blanked between passes but not removed. One flag keeps passes and single
 * placements from nesting.
 */
#include "engine/UI/CanvasService.h"

#include <algorithm>
#include <functional>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

template <typename T>
void EraseOne(std::vector<T*>& list, const T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

// Sibling indices from the scene root down, after the scene: hierarchy order compares these. Each level's
// cached index is kept when it still points at that transform.
void RefreshSortPath(const Transform& transform, std::vector<int>& path) {
    std::size_t depth = 0;
    for (const Transform* t = &transform; t; t = t->Parent()) ++depth;
    // Slot 0 is for the scene and slot n for the nth level; -1 marks a level with no cached index.
    // The second child of a scene's first root gets {scene, 0, 1}.
    path.resize(depth + 1, -1);
    Runtime* runtime = Runtime::CurrentOrNull();
    std::size_t level = depth;
    for (const Transform* t = &transform; t; t = t->Parent(), --level) {
        int& index = path[level];
        // The range is checked before the entry, since the list may have shrunk after the index
        // was stored.
        const auto valid = [&index](const auto& list, const auto* entry) {
            return index >= 0 && static_cast<std::size_t>(index) < list.size() &&
                   list[static_cast<std::size_t>(index)] == entry;
        };
        if (const Transform* parent = t->Parent()) {
            if (!valid(parent->Children(), t)) index = t->GetSiblingIndex();
        } else {
            const SceneInfo* scene = runtime ? runtime->FindScene(t->Owner().Scene()) : nullptr;
            if (!scene || !valid(scene->roots, &t->Owner())) index = t->GetSiblingIndex();
        }
    }
    path[0] = transform.Owner().Scene().value;
}

// std::less orders unrelated pointers, which a plain < does not promise. m_canvasObjects is kept
// sorted by it so that lookups can bisect.
bool ByObject(const std::pair<const SceneObject*, Canvas*>& entry, const SceneObject* object) {
    return std::less<const SceneObject*>()(entry.first, object);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet get size zero instead of a negative one: spans 0 to 10 and 20 to
    // 30 give x0 = 20, x1 = 10 and width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Detach erases a node once this is true, so a new kind of component in Node must be tested here
// too, or its pointer would be lost with the node.
bool CanvasService::Node::Empty() const {
    return graphics.empty() && groups.empty() && !canvas && !raycaster && !mask && !layoutGroup && !fitter;
}

CanvasService::CanvasService() = default;
CanvasService::~CanvasService() = default;

// After this a late Detach finds no node and returns at once.
void CanvasService::OnShutdown() {
    m_nodes.clear();
    m_canvases.clear();
    m_canvasObjects.clear();
    m_layers.clear();
    m_items.clear();
}

// Repeating a call adds nothing: the lists are searched first. Kinds with a single slot per object
// keep the latest component attached.
void CanvasService::Attach(Component& component) {
    Node& node = m_nodes[&component.Owner()];
    if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
        if (std::find(node.graphics.begin(), node.graphics.end(), graphic) == node.graphics.end())
            node.graphics.push_back(graphic);
    } else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
        if (std::find(node.groups.begin(), node.groups.end(), group) == node.groups.end()) node.groups.push_back(group);
    } else if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
        node.canvas = canvas;
        const SceneObject* object = &component.Owner();
        // lower_bound gives either this object's entry or the place where a new one keeps the list
        // sorted.
        auto at = std::lower_bound(m_canvasObjects.begin(), m_canvasObjects.end(), object, ByObject);
        if (at != m_canvasObjects.end() && at->first == object) {
            at->second = canvas;
        } else {
            m_canvasObjects.emplace(at, object, canvas);
        }
        if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
    } else if (auto* raycaster = dynamic_cast<GraphicRaycaster*>(&component)) {
        node.raycaster = raycaster;
    } else if (auto* mask = dynamic_cast<RectMask2D*>(&component)) {
        node.mask = mask;
    } else if (auto* layout = dynamic_cast<LayoutGroup*>(&component)) {
        // Counts filled slots, not calls, so a replacement leaves the number alone. Detach lowers
        // it under the matching condition.
        if (!node.layoutGroup) ++m_layoutControllers;
        node.layoutGroup = layout;
    } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&component)) {
        if (!node.fitter) ++m_layoutControllers;
        node.fitter = fitter;
    }
}

// A single slot is cleared only while it still holds this component, so a replaced one that leaves
// later does not take its successor with it.
void CanvasService::Detach(Component& component) {
    auto it = m_nodes.find(&component.Owner());
    if (it == m_nodes.end()) return;
    Node& node = it->second;
    if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
        EraseOne(node.graphics, graphic);
        // The lists outlive the frame (the bot reads them before the next pass): no pointer to a leaver stays.
        // Each graphic knows its place in them, so a panel's thousands of graphics destroyed at once stay linear.
        if (graphic->m_drawItem < m_items.size() && m_items[graphic->m_drawItem].graphic == graphic) {
            // Blanked, not erased: erasing would shift the indices that other graphics and the
            // layers hold. Readers of the list must therefore expect null graphics.
            m_items[graphic->m_drawItem].graphic = nullptr;
            m_items[graphic->m_drawItem].raycastable = false;
        }
    } else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
        EraseOne(node.groups, group);
    } else if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
        if (node.canvas == canvas) {
            node.canvas = nullptr;
            auto at = std::lower_bound(m_canvasObjects.begin(), m_canvasObjects.end(), &component.Owner(), ByObject);
            if (at != m_canvasObjects.end() && at->second == canvas) m_canvasObjects.erase(at);
        }
        EraseOne(m_canvases, canvas);
        // Layers keep their slots as well, because items name their layer by index.
        for (Layer& layer : m_layers) {
            if (layer.canvas == canvas) layer.canvas = nullptr;
        }
        for (DrawItem& item : m_items) {
            if (item.canvas == canvas) item.canvas = nullptr;
        }
    } else if (dynamic_cast<GraphicRaycaster*>(&component)) {
        if (node.raycaster == &component) node.raycaster = nullptr;
    } else if (dynamic_cast<RectMask2D*>(&component)) {
        if (node.mask == &component) node.mask = nullptr;
    } else if (dynamic_cast<LayoutGroup*>(&component)) {
        if (node.layoutGroup == &component) {
            node.layoutGroup = nullptr;
            --m_layoutControllers;
        }
    } else if (dynamic_cast<ContentSizeFitter*>(&component)) {
        if (node.fitter == &component) {
            node.fitter = nullptr;
            --m_layoutControllers;
        }
    }
    // Must stay last, since node refers into the entry being erased.
    if (node.Empty()) m_nodes.erase(it);
}

const CanvasService::Node* CanvasService::NodeOf(const Transform& transform) const {
    auto it = m_nodes.find(&transform.Owner());
    return it == m_nodes.end() ? nullptr : &it->second;
}

// Null means that the canvas is a root. The walk goes on to the top, so the last hit wins, and
// each ancestor costs one bisection of the sorted list.
Canvas* CanvasService::OutermostCanvasAbove(const Canvas& canvas) const {
    Canvas* outermost = nullptr;
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent()) {
        const SceneObject* object = &t->Owner();
        auto at = std::lower_bound(m_canvasObjects.begin(), m_canvasObjects.end(), object, ByObject);
        // An attached canvas may be on its way out (destroyed, or its object just deactivated): ask it.
        if (at != m_canvasObjects.end() && at->first == object && at->second->IsActiveAndEnabled())
            outermost = at->second;
    }
    return outermost;
}

void CanvasService::SortLayers(std::vector<Canvas*>& layers) const {
    // Refreshed before the sort, because the comparison reads the stored paths and cannot update
    // them midway.
    for (Canvas* canvas : layers) RefreshSortPath(canvas->GetTransform(), canvas->m_sortPath);
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        // Vectors compare element by element and a prefix comes first: {1, 0} precedes {1, 0, 2},
        // so at equal orders a canvas comes before those nested in it.
        return a->m_sortPath < b->m_sortPath;
    });
}

void CanvasService::Fit(Transform& transform) {
    if (!transform.Owner().ActiveInHierarchy()) return;
    // Children go first, so a fitter runs after those below it have set their sizes. Index and
    // size are read afresh each turn, so a change to the children during the walk leaves no stale
    // iterator.
    for (std::size_t i = 0; i < transform.Children().size(); ++i) Fit(*transform.Children()[i]);
    if (const Node* node = NodeOf(transform); node && node->fitter) node->fitter->Fit();
}

void CanvasService::Arrange(Transform& transform) {
    if (!transform.Owner().ActiveInHierarchy()) return;
    // The reverse order of Fit: a group arranges its children before they arrange their own.
    if (const Node* node = NodeOf(transform); node && node->layoutGroup) node->layoutGroup->ArrangeChildren();
    for (std::size_t i = 0; i < transform.Children().size(); ++i) Arrange(*transform.Children()[i]);
}

void CanvasService::RunLayoutControllers(Transform& root) {
    // Spares two walks of the tree when no fitter or layout group is attached.
    if (m_layoutControllers <= 0) return;
    Fit(root);
    Arrange(root);
}

// Lays out one branch on request, without consulting the controller count or the pass flag. The
// final update is skipped when the root has no rect transform.
void CanvasService::RebuildLayout(Transform& root) {
    Fit(root);
    Arrange(root);
    if (auto* rect = RectTransform::Of(&root)) rect->UpdateLayout();
}

// State is passed by value, so what a branch adds reaches its descendants but not its siblings. An
// object's own graphics enter the list before those of its children. The layer must already be in
// m_layers, which is read here by index.
void CanvasService::Collect(Transform& transform, State state, std::uint32_t layer, bool isLayerRoot) {
    SceneObject& object = transform.Owner();
    if (!object.ActiveInHierarchy()) return;
    const Node* node = NodeOf(transform);
    if (node) {
        // A nested canvas that sorts itself is drawn as a layer of its own.
        if (node->canvas && !isLayerRoot && node->canvas->OverrideSorting()) return;
        for (const CanvasGroup* group : node->groups) {
            const CanvasGroup::Effect effect = group->Apply({state.alpha, state.interactable, state.blocksRaycasts});
            state.alpha = effect.alpha;
            state.interactable = effect.interactable;
            state.blocksRaycasts = effect.blocksRaycasts;
        }
        if (node->canvas) {
            state.canvas = node->canvas;
            // Only a raycaster on the canvas object itself counts: a nested canvas without one
            // takes its graphics out of raycasts even if the outer canvas has one.
            state.raycaster = node->raycaster != nullptr;
        }
        if (node->mask) {
            if (auto* rect = RectTransform::Of(&transform)) {
                const Rect bounds = rect->WorldRect();
                // Nested masks narrow each other, and the first is taken whole. The separate flag
                // tells no mask from an empty clip, which still clips everything. The mask also
                // covers graphics on its own object.
                state.clip = state.clipping ? Intersect(state.clip, bounds) : bounds;
                state.clipping = true;
            }
        }
        const RectTransform* rect = RectTransform::Of(&transform);
        for (Graphic* graphic : node->graphics) {
            if (!graphic->IsActiveAndEnabled() || !rect) continue;
            DrawItem item;
            item.graphic = graphic;
            item.rect = rect->m_notifiedRect;
            item.canvas = state.canvas;
            item.layer = layer;
            item.alpha = state.alpha;
            item.interactable = state.interactable;
            // All conditions must hold, so graphics in world-space layers are listed but not
            // raycastable. Interactable plays no part: a graphic switched off that way can still
            // be hit.
            item.raycastable = state.raycaster && state.blocksRaycasts && graphic->RaycastTarget() &&
                               m_layers[layer].space == UISpace::Screen;
            item.clipping = state.clipping;
            item.clip = state.clip;
            // Taken before the push, when the size equals the index the item is about to get.
            // Detach finds the item through it.
            graphic->m_drawItem = m_items.size();
            m_items.push_back(item);
        }
    }
    for (std::size_t i = 0; i < transform.Children().size(); ++i)
        Collect(*transform.Children()[i], state, layer, false);
}

// The scale factor comes first, since the drive to the screen divides by it. The layout
// controllers then work from the resulting size, and the rect update follows them. Without an
// enabled scaler a screen canvas keeps the factor it already has.
void CanvasService::PlaceRoot(Canvas& canvas, float width, float height) {
    if (canvas.GetRenderMode() != RenderMode::WorldSpace) {
        if (const auto* scaler = canvas.Owner().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
            canvas.SetScaleFactor(scaler->ComputeScaleFactor({width, height}, Screen::Dpi()));
            canvas.SetReferencePixelsPerUnit(scaler->ComputeReferencePixelsPerUnit());
        }
        canvas.DriveToScreen(width, height);
    } else {
        // Replaces any factor left from a time in a screen-space mode.
        canvas.SetScaleFactor(1.0f);
    }
    RectTransform& rect = canvas.GetRectTransform();
    RunLayoutControllers(rect);
    rect.UpdateLayout();
}

// Places the whole root even for a nested canvas, since the root sizes the rest. Inside a pass or
// another placement it does nothing.
void CanvasService::Place(Canvas& canvas) {
    if (m_inPass || !canvas.IsActiveAndEnabled()) return;
    m_inPass = true;
    Canvas* above = OutermostCanvasAbove(canvas);
    PlaceRoot(above ? *above : canvas, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    m_inPass = false;
}

// Without collect, only the placing is done and the layers and items of the last collecting pass
// stay as they were.
void CanvasService::Pass(bool collect) {
    if (m_inPass) return;  // a handler of a size change asked for a pass: the running one carries on
    m_inPass = true;
    ++m_passes;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());

    // Roots first (they size the rest), then every layer in drawing order.
    m_layerCanvases.clear();
    for (Canvas* canvas : m_canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // A nested canvas that overrides sorting is a layer but not a root: it is sorted here and
        // skipped by the placing loop.
        if (canvas->OverrideSorting() || !OutermostCanvasAbove(*canvas)) m_layerCanvases.push_back(canvas);
    }
    SortLayers(m_layerCanvases);

    for (std::size_t i = 0; i < m_layerCanvases.size(); ++i) {
        Canvas* canvas = m_layerCanvases[i];
        // Asked again, not remembered from above, because placing an earlier root may have run
        // handlers that switched canvases.
        if (!OutermostCanvasAbove(*canvas)) PlaceRoot(*canvas, width, height);
    }

    if (!collect) {
        m_inPass = false;
        return;
    }
    // Cleared together, because each list holds indices into the other.
    m_layers.clear();
    m_items.clear();
    for (std::size_t i = 0; i < m_layerCanvases.size(); ++i) {
        Canvas* canvas = m_layerCanvases[i];
        if (!canvas->IsActiveAndEnabled()) continue;  // a size-change handler may have turned it off
        const Canvas* above = OutermostCanvasAbove(*canvas);
        const Canvas& root = above ? *above : *canvas;
        Layer layer;
        layer.canvas = canvas;
        // The space comes from the root but the sorting order from the canvas itself, so an
        // overriding canvas inside a world-space one is still a world layer.
        layer.space = root.GetRenderMode() != RenderMode::WorldSpace ? UISpace::Screen : UISpace::World;
        layer.sortingOrder = canvas->SortingOrder();
        layer.firstItem = m_items.size();
        // Pushed before collecting, which looks up the layer's space by index.
        m_layers.push_back(layer);
        State state;
        // A layer inside another canvas takes the groups and masks above it.
        if (above) {
            // A canvas above implies a parent, so this dereference holds. The walk starts at the
            // parent because Collect applies the groups on the canvas object itself, which would
            // otherwise count twice.
            const CanvasGroup::Effect effect = CanvasGroup::EffectOn(*canvas->GetTransform().Parent());
            state.alpha = effect.alpha;
            state.interactable = effect.interactable;
            state.blocksRaycasts = effect.blocksRaycasts;
        }
        Collect(canvas->GetTransform(), state, static_cast<std::uint32_t>(m_layers.size() - 1), true);
        // Known only after the walk: a layer that starts at item 5 and leaves 12 in the list has
        // 7.
        m_layers.back().itemCount = m_items.size() - m_layers.back().firstItem;
    }
    m_inPass = false;
}

}  // namespace Engine
