#pragma once
// A number between a minimum and a maximum on a slider; an int field gets the slider's value rounded.
#include "engine/UI/Label.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Slider.h"
#include "VantorTools/Talvex/Agent.h"

namespace VantorTools::Talvex {

class SliderAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Label> currentText;
    Engine::Ref<Engine::Label> minText;
    Engine::Ref<Engine::Label> maxText;
    Engine::Ref<Engine::Slider> slider;
    Engine::Vector2 range{0.0f, 0.0f};
    bool pointed = false;  // a finger holds the slider: it stops following the field

    using Agent::Load;
    void Load(float min, float max);
    void OnPointerDown();
    void OnPointerUp();
    void Tick() override;

private:
    void Slide(float position);
};

}  // namespace VantorTools::Talvex
