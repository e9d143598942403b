#pragma once
// Clips what is drawn below it to its rectangle (axis-aligned, in the canvas's space), and pointers outside
// it do not reach the graphics below: the viewport of a scrolling list.
#include "engine/Core/Component.h"

namespace Engine {

class RectMask2D final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
