#pragma once
// Sets the scale factor of the root canvas beside it:
//  - ConstantPixelSize: scaleFactor as given;
//  - ScaleWithScreenSize: from the screen against a reference resolution, by width, height or a log-space
//    mix of both (MatchWidthOrHeight: 0 follows the width, 1 the height), or the smaller (Expand) or larger
//    (Shrink) of the two ratios;
//  - ConstantPhysicalSize: the screen's density (or a fallback when it reports none) over the unit's dots
//    per inch, so one canvas unit is one point, millimetre, ...
#include "engine/Core/Component.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
enum class PhysicalUnit { Centimeters, Millimeters, Inches, Points, Picas };

class CanvasScaler final : public Component {
    ENGINE_REFLECTABLE();

public:
    // The scale factor for a screen of this size and density.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Reference pixels per unit of sprites, which the physical mode scales with the density.
    float ComputeReferencePixelsPerUnit() const;

    ScaleMode UIScaleMode() const { return m_uiScaleMode; }
    void SetUIScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    PhysicalUnit GetPhysicalUnit() const { return m_physicalUnit; }
    void SetPhysicalUnit(PhysicalUnit unit) { m_physicalUnit = unit; }
    float FallbackScreenDPI() const { return m_fallbackScreenDPI; }
    void SetFallbackScreenDPI(float dpi) { m_fallbackScreenDPI = dpi; }
    float DefaultSpriteDPI() const { return m_defaultSpriteDPI; }
    void SetDefaultSpriteDPI(float dpi) { m_defaultSpriteDPI = dpi; }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_referencePixelsPerUnit = value; }

    void Awake() override;

private:
    float UnitDpi() const;

    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    PhysicalUnit m_physicalUnit = PhysicalUnit::Points;
    float m_fallbackScreenDPI = 96.0f;
    float m_defaultSpriteDPI = 96.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

}  // namespace Engine
