/*
 * Computes how many screen pixels a canvas unit covers and how many reference pixels a sprite unit
 * takes. Nothing here changes the canvas: the canvas service calls both computations when it
 * places a screen-space root, and stores the results on the canvas before sizing it. Settings or
 * screen sizes that give no usable factor end as 1, which keeps the later division by the factor
 * defined.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void CanvasScaler::Awake() { Owner().UseTransform<RectTransform>(); }

// How many of the chosen unit make one inch; a value outside the enumeration counts as points.
float CanvasScaler::UnitDpi() const {
    switch (m_physicalUnit) {
        case PhysicalUnit::Centimeters: return 2.54f;
        case PhysicalUnit::Millimeters: return 25.4f;
        case PhysicalUnit::Inches: return 1.0f;
        case PhysicalUnit::Points: return 72.0f;
        case PhysicalUnit::Picas: return 6.0f;
    }
    return 72.0f;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float dpi) const {
    float factor = 1.0f;
    switch (m_uiScaleMode) {
        case ScaleMode::ConstantPixelSize: factor = m_scaleFactor; break;
        case ScaleMode::ScaleWithScreenSize: {
            // The ratios and their logarithms need positive sides; without them the factor stays
            // 1.
            if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
                screenSize.y <= 0.0f)
                break;
            const float byWidth = screenSize.x / m_referenceResolution.x;
            const float byHeight = screenSize.y / m_referenceResolution.y;
            switch (m_screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Mixed in log space, so that doubling one side and halving the other cancel out.
                    const float match = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
                    // Against 800 by 600, a 1600 by 600 screen has ratios 2 and 1. A match of 0.5
                    // averages their logs, 1 and 0, to 0.5, and the factor is about 1.41.
                    const float log = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match;
                    factor = std::exp2(log);
                    break;
                }
                // On that screen the factor is 1 and the canvas 1600 by 600 units, never smaller
                // than the reference.
                case ScreenMatchMode::Expand: factor = std::min(byWidth, byHeight); break;
                // Here it is 2 and the canvas 800 by 300 units, never larger than the reference.
                case ScreenMatchMode::Shrink: factor = std::max(byWidth, byHeight); break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float density = dpi > 0.0f ? dpi : m_fallbackScreenDPI;
            factor = density / UnitDpi();
            break;
        }
    }
    // Also catches a fallback density of zero, and infinite or NaN results.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
    if (m_uiScaleMode != ScaleMode::ConstantPhysicalSize || m_defaultSpriteDPI <= 0.0f) return m_referencePixelsPerUnit;
    // With points and a default sprite density of 96, 100 becomes 100 * 72 / 96 = 75.
    return m_referencePixelsPerUnit * UnitDpi() / m_defaultSpriteDPI;
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1},
                     {"ConstantPhysicalSize", 2})
ENGINE_REGISTER_ENUM(Engine::ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2})
ENGINE_REGISTER_ENUM(Engine::PhysicalUnit, {"Centimeters", 0}, {"Millimeters", 1}, {"Inches", 2}, {"Points", 3},
                     {"Picas", 4})

ENGINE_REGISTER(Engine::CanvasScaler) {
    type.Field("m_uiScaleMode", &Engine::CanvasScaler::m_uiScaleMode);
    type.Field("m_scaleFactor", &Engine::CanvasScaler::m_scaleFactor);
    type.Field("m_referenceResolution", &Engine::CanvasScaler::m_referenceResolution);
    type.Field("m_screenMatchMode", &Engine::CanvasScaler::m_screenMatchMode);
    type.Field("m_matchWidthOrHeight", &Engine::CanvasScaler::m_matchWidthOrHeight);
    type.Field("m_physicalUnit", &Engine::CanvasScaler::m_physicalUnit);
    type.Field("m_fallbackScreenDPI", &Engine::CanvasScaler::m_fallbackScreenDPI);
    type.Field("m_defaultSpriteDPI", &Engine::CanvasScaler::m_defaultSpriteDPI);
    type.Field("m_referencePixelsPerUnit", &Engine::CanvasScaler::m_referencePixelsPerUnit);
}
