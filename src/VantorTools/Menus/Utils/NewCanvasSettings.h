/*
 * Holds the values for a new canvas as a read-only asset: the getters hand out copies and there
 * are no setters, so changes come in through the registered fields.
 */
#pragma once
// The canvas set-up that the editor's menu tooling gives a new menu. Nothing reads it while the game runs.
#include "engine/Assets/Asset.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"

namespace VantorTools::Menus::Utils {

class NewCanvasSettings : public Engine::Asset {
    ENGINE_REFLECTABLE();

public:
    // Inside the class this name means the getter, so the enum type has to be written with its
    // Engine:: prefix here and in the fields.
    Engine::RenderMode RenderMode() const { return renderMode; }
    Engine::ScaleMode ScaleMode() const { return scaleMode; }
    float ScaleFactor() const { return scaleFactor; }
    Engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    Engine::ScreenMatchMode ScreenMatchMode() const { return screenMatchMode; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    Engine::PhysicalUnit PhysicalUnit() const { return physicalUnit; }
    float FallbackScreenDPI() const { return fallbackScreenDPI; }
    float DefaultSpriteDPI() const { return defaultSpriteDPI; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }

private:
    Engine::RenderMode renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    Engine::ScaleMode scaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    // Portrait shape: 946 / 2048 is about 0.46, so the width is a little under half the height.
    Engine::Vector2 referenceResolution{946.0f, 2048.0f};
    Engine::ScreenMatchMode screenMatchMode = Engine::ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.75f;
    Engine::PhysicalUnit physicalUnit = Engine::PhysicalUnit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float referencePixelsPerUnit = 100.0f;
};

}  // namespace VantorTools::Menus::Utils
