#pragma once
#include "engine/UI/RectTransform.h"

namespace VantorTools::Core::Extensions {

// Edges of a UI rectangle as inset distances from its anchors.
class RectTransformX {
public:
    static void SetLeft(Engine::RectTransform& rt, float left) { rt.SetOffsetMin({left, rt.OffsetMin().y}); }
    static void SetRight(Engine::RectTransform& rt, float right) { rt.SetOffsetMax({-right, rt.OffsetMax().y}); }
    static void SetTop(Engine::RectTransform& rt, float top) { rt.SetOffsetMax({rt.OffsetMax().x, -top}); }
    static void SetBottom(Engine::RectTransform& rt, float bottom) { rt.SetOffsetMin({rt.OffsetMin().x, bottom}); }
};

}  // namespace VantorTools::Core::Extensions
