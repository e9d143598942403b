#pragma once
// An on/off switch: a knob that slides across a track. A click flips it and raises `pressed`.
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::Talvex {

class NiceToggle final : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_REFLECTABLE();

public:
    bool value = false;
    Engine::Event<bool> pressed;

    // Takes the state and slides to it.
    void Initialize(bool state);
    // Slides the knob toward the current state.
    void Refresh();
    // Puts the knob at the current state at once.
    void Teleport();
    bool IsMoving() const { return m_moving; }

    void OnPointerClick(const Engine::PointerEventData& data) override;
    void Update() override;

private:
    float TargetX() const;
    void Paint();

    Engine::Ref<Engine::RectTransform> knob;
    Engine::Ref<Engine::Image> track;
    Engine::Color onColor{0.30f, 0.75f, 0.45f, 1.0f};
    Engine::Color offColor{0.35f, 0.35f, 0.38f, 1.0f};
    float travel = 40.0f;  // the knob's offset from the centre at either end
    float speed = 400.0f;  // units a second
    bool m_moving = false;
};

}  // namespace VantorTools::Talvex
