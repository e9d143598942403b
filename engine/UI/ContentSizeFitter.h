#pragma once
// Sizes its own rectangle to what its content wants, along either axis: the preferred size of its layout
// group, else of its label. A list's holder grows with its lines this way, and a scroll view can scroll it.
#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class ContentSizeFitter final : public Component {
    ENGINE_REFLECTABLE();

public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode HorizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode mode) { m_horizontalFit = mode; }
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode mode) { m_verticalFit = mode; }

    // Sets the size now (the layout pass calls it, children first).
    void Fit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::PreferredSize;
};

}  // namespace Engine
