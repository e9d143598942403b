#pragma once
// Where UI is drawn. A screen-space canvas covers the screen: its rect transform is driven to the screen's
// size divided by the scale factor (from a CanvasScaler beside it), at the screen's centre, so the world
// position of anything on it is in screen pixels. Screen canvases draw over the 3D scene by sorting order
// (higher on top; equal orders in hierarchy order). A world-space canvas is a rectangle in the scene that
// follows its object, for labels above characters. A canvas below another canvas is part of it, unless it
// overrides the sorting and so draws as a layer of its own.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class RectTransform;

// Screen-space camera canvases are drawn as overlays: this engine has no per-canvas camera plane.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
    ENGINE_REFLECTABLE();

public:
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    bool IsScreenSpace() const { return RootCanvas().m_renderMode != RenderMode::WorldSpace; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }

    // No active, enabled canvas above it.
    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    Canvas& RootCanvas();
    // Draws as its own layer: a root, or a nested canvas that overrides the sorting.
    bool IsLayer() const { return IsRootCanvas() || m_overrideSorting; }

    // Canvas units to screen pixels (1 for world-space canvases); set by the canvas scaler.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_referencePixelsPerUnit = value; }

    RectTransform& GetRectTransform() const;

    // Lays out every canvas now (the frame does it before handling pointers and before drawing).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasService;
    // Screen-space roots cover the screen.
    void DriveToScreen(float width, float height);

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    // The canvas service's hierarchy-order key (scene, then sibling indices from the root down), kept between
    // passes and re-checked level by level, since finding a root's index means searching the scene's roots.
    std::vector<int> m_sortPath;
};

}  // namespace Engine
