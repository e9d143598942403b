#pragma once
// A knob that sits on the base and stretches from it towards the finger.
#include <cstdint>

#include "VantorTools/VirtualJoysticks/Skins/SkinDisplay.h"

namespace VantorTools::VirtualJoysticks::Skins {

class Stretchy : public SkinDisplay {
public:
    // Declared for the editor's sake; this skin always sizes the base as the knob.
    enum class LimitTypes : std::int32_t { Center = 0, EdgeOut = 1, EdgeIn = 2 };

    float scaleFactor = 0.0f;  // computed at activation: 1 / stickFactorRadius

    void OnActivate() override;
    void OnUpdate() override;
};

}  // namespace VantorTools::VirtualJoysticks::Skins
