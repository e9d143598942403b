#pragma once
// A bool on an on/off switch.
#include "engine/UI/Image.h"
#include "VantorTools/Talvex/Agent.h"
#include "VantorTools/Talvex/NiceToggle.h"

namespace VantorTools::Talvex {

class ToggleAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Image> back;
    Engine::Ref<NiceToggle> niceToggle;

    void Load() override;
};

}  // namespace VantorTools::Talvex
