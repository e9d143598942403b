/*
 * Finds where a canvas stands in the hierarchy and, for screen-space roots, writes the rect
 * transform that makes world positions come out in screen pixels. Enabling attaches the canvas to
 * the canvas service and then places it; disabling detaches it. The root lookups walk the parents
 * afresh on each call and skip inactive or disabled canvases, so the answer can change when a
 * canvas above is switched. DriveToScreen needs the scale factor to be set before it runs.
 */
#include "engine/UI/Canvas.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Canvas::Awake() { Owner().UseTransform<RectTransform>(); }

void Canvas::OnEnable() {
    CanvasService& service = Runtime::Current().Service<CanvasService>();
    service.Attach(*this);
    // Placed at once, so that code reading positions right after making a canvas reads screen places.
    service.Place(*this);
}

void Canvas::OnDisable() {
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

RectTransform& Canvas::GetRectTransform() const { return Owner().UseTransform<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (const Canvas* above = t->Owner().GetComponent<Canvas>(); above && above->IsActiveAndEnabled()) return false;
    }
    return true;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        // No early exit: the last match is the outermost, so with A above B above C, C gets A.
        if (const Canvas* above = t->Owner().GetComponent<Canvas>(); above && above->IsActiveAndEnabled()) root = above;
    }
    return *root;
}

Canvas& Canvas::RootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas&>(*this).RootCanvas()); }

// DriveToScreen divides by the factor, so zero, negatives and NaN become 1.
void Canvas::SetScaleFactor(float factor) { m_scaleFactor = factor > 0.0f ? factor : 1.0f; }

void Canvas::ForceUpdateCanvases() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->Service<CanvasService>().UpdateLayout();
}

void Canvas::DriveToScreen(float width, float height) {
    RectTransform& rect = GetRectTransform();
    const float scale = m_scaleFactor;
    rect.m_anchorMin = {0.0f, 0.0f};
    rect.m_anchorMax = {0.0f, 0.0f};
    rect.m_pivot = {0.5f, 0.5f};
    // A 1920 by 1080 screen at factor 2 gives 960 by 540 units, which the local scale below
    // enlarges back to pixels.
    rect.m_sizeDelta = {width / scale, height / scale};

    const Transform* parent = rect.Parent();
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
    // Cancels the parent's scale; an axis where that is zero cannot be cancelled and keeps the
    // plain factor.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 localScale{divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)};
    if (rect.LocalScale() != localScale) rect.SetLocalScale(localScale);
    const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};
    if (parent ? rect.Rotation() != identity : rect.LocalRotation() != identity) rect.SetRotation(identity);

    const Vector3 centre{width * 0.5f, height * 0.5f, 0.0f};
    const Vector3 local = parent ? parent->InverseTransformPoint(centre) : centre;
    const auto* parentRect = RectTransform::Of(parent);
    const Vector2 reference = parentRect ? rect.AnchorReference(parentRect->GetRect()) : Vector2(0.0f);
    // The anchored and local positions must describe the same place, so both come from the same
    // local point.
    rect.m_anchoredPosition = Vector2(local.x, local.y) - reference;
    if (rect.LocalPosition() != local) rect.SetLocalPosition(local);
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2})

ENGINE_REGISTER(Engine::Canvas) {
    type.Field("m_renderMode", &Engine::Canvas::m_renderMode);
    type.Field("m_sortingOrder", &Engine::Canvas::m_sortingOrder);
    type.Field("m_overrideSorting", &Engine::Canvas::m_overrideSorting);
}
