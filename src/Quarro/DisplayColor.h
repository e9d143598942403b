#pragma once
// Colours a level display by danger through its registered "SetColor(bool)", so characters and loot can
// point at any display component without depending on its class.
#include "engine/Core/Component.h"

namespace Quarro {

struct DisplayColor {
    static void Set(Engine::Component* display, bool danger);
};

}  // namespace Quarro
