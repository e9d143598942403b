/*
 * Fits a UI rectangle to the usable part of the screen. Changes only mark an area: a new banner
 * height marks each enabled one, while enabling or resizing marks just the one concerned.
 * LateUpdate then does the layout for a marked area and raises the event that all areas share.
 */
#include "VantorTools/Menus/Utils/SafeArea.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Utils {

namespace {
// Class-wide, as the design has it; each runtime starts without a banner or listeners (the safe areas
// leave the list as their runtime disables them).
[[maybe_unused]] const bool g_resetsWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] {
        SafeArea::AdsHeightChanged(0.0f);
        SafeArea::OnSafeAreaChanged.Clear();
    });
}  // namespace

void SafeArea::AdsHeightChanged(float _adsHeight) {
    adsHeight = _adsHeight;
    for (SafeArea* area : safeAreas) area->updateRectThisFrame = true;
}

void SafeArea::OnEnable() {
    if (std::find(safeAreas.begin(), safeAreas.end(), this) == safeAreas.end()) safeAreas.push_back(this);
    updateRectThisFrame = true;
}

void SafeArea::OnDisable() { std::erase(safeAreas, this); }

void SafeArea::OnDestroy() {
    destroyed = true;
    std::erase(safeAreas, this);
}

void SafeArea::OnRectTransformDimensionsChange() {
    // Without this check, the resizing inside Recompute could mark the area again after each
    // layout.
    if (!m_applying) updateRectThisFrame = true;
}

void SafeArea::LateUpdate() {
    if (!updateRectThisFrame) return;
    // Cleared before the work, so a mark set by a listener during the event survives to the next
    // pass.
    updateRectThisFrame = false;
    Recompute();
    OnSafeAreaChanged.Invoke();
}

void SafeArea::Recompute() {
    if (destroyed) return;
    if (!rectTransform || !rectTransformParent) {
        rectTransform = Engine::RectTransform::Of(&GetTransform());
        rectTransformParent = Engine::RectTransform::Of(GetTransform().Parent());
    }
    Engine::RectTransform* own = rectTransform.Get();
    Engine::RectTransform* parent = rectTransformParent.Get();
    if (!own || !parent) {
        Engine::Log::Warning("[Menus] The safe area on " + Owner().Name() + " needs a UI rectangle inside another");
        return;
    }
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Both are divisors below; an empty screen leaves the old offsets in place.
    if (width <= 0.0f || height <= 0.0f) return;

    const Engine::Vector2 p = parent->Size();
    Engine::Rect s = Engine::Screen::SafeArea();
    if (usingAdsHeight) {
        // Lifts the bottom edge and keeps the top: y 0 and height 1000 with a banner of 100 give y
        // 100 and height 900.
        s.height -= adsHeight;
        s.y += adsHeight;
    }
    // Screen pixels become parent units: on a screen 1000 high in a parent 2000 high, y 100 and
    // height 900 become 200 and 1800.
    const Engine::Rect r{s.x * p.x / width, s.y * p.y / height, s.width * p.x / width, s.height * p.y / height};
    // Both corners are set, so the rectangle lies over the safe part whatever its pivot.
    m_applying = true;
    own->SetOffsetMin({r.x, r.y});
    // Measured from the parent's far corner, here 200 + 1800 - 2000 = 0, so the anchors have to
    // span the parent.
    own->SetOffsetMax({r.x + r.width - p.x, r.y + r.height - p.y});
    m_applying = false;
}

}  // namespace VantorTools::Menus::Utils

ENGINE_REGISTER(VantorTools::Menus::Utils::SafeArea) {
    type.Field("usingAdsHeight", &VantorTools::Menus::Utils::SafeArea::usingAdsHeight);
}
