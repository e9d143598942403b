#pragma once
// Shrinks its rectangle to the screen's safe area (away from notches and rounded corners) and, when asked,
// keeps the advertisement banner's height free at the bottom. Recomputes after the frame it was marked in,
// so several changes within one frame cost one layout.
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::Menus::Utils {

class SafeArea : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    // Every enabled safe area.
    static const std::vector<SafeArea*>& SafeAreas() { return safeAreas; }
    static float AdsHeight() { return adsHeight; }
    // The banner's height in screen pixels (0 when it goes); every enabled safe area recomputes.
    static void AdsHeightChanged(float _adsHeight);
    // Raised after a safe area has recomputed its rectangle.
    static inline Engine::CallbackList<> OnSafeAreaChanged;

    bool UsingAdsHeight() const { return usingAdsHeight; }
    void SetUsingAdsHeight(bool value) { usingAdsHeight = value; }
    bool IsMarkedForUpdate() const { return updateRectThisFrame; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void LateUpdate() override;

private:
    void Recompute();

    static inline std::vector<SafeArea*> safeAreas;
    static inline float adsHeight = 0.0f;

    bool destroyed = false;
    bool updateRectThisFrame = false;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> rectTransformParent;
    bool usingAdsHeight = true;
    bool m_applying = false;  // our own resize is not a reason to recompute
};

}  // namespace VantorTools::Menus::Utils
