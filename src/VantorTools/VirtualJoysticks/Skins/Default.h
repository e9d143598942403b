#pragma once
// The plain skin: a base circle at the stick's start and a knob at the finger.
#include <cstdint>

#include "VantorTools/VirtualJoysticks/Skins/SkinDisplay.h"

namespace VantorTools::VirtualJoysticks::Skins {

class Default : public SkinDisplay {
public:
    // How the base is sized relative to the travel circle.
    enum class LimitTypes : std::int32_t { Center = 0, EdgeOut = 1, EdgeIn = 2 };

    LimitTypes limitType = LimitTypes::Center;

    void SetLimitType(LimitTypes type) { limitType = type; }

    void OnActivate() override;
    void OnUpdate() override;
};

}  // namespace VantorTools::VirtualJoysticks::Skins
