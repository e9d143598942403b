#pragma once
// Makes the graphics of its canvas hittable by pointers. A canvas without one is looked at but not touched
// (its graphics let pointers through). World-space canvases take no pointers.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Vector.h"

namespace Engine {

class Graphic;

class GraphicRaycaster final : public Component {
public:
    // The graphics of this canvas under a screen point, top-most first, as of the last layout pass.
    std::vector<Graphic*> Raycast(Vector2 screenPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
