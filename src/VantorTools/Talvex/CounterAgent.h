#pragma once
// A number with − and + buttons that move it by a step.
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "VantorTools/Talvex/Agent.h"

namespace VantorTools::Talvex {

class CounterAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Button> backwardButton;
    Engine::Ref<Engine::Button> forwardButton;
    Engine::Ref<Engine::Label> backwardText;
    Engine::Ref<Engine::Label> forwardText;
    Engine::Ref<Engine::Label> currentText;
    float step = 0.0f;

    using Agent::Load;
    void Load(float stepValue);
    void Tick() override;

private:
    void Move(float delta);
};

}  // namespace VantorTools::Talvex
