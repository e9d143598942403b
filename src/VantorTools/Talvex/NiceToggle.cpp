/*
 * Flips a switch and slides its knob at constant speed. A click changes value, repaints the track
 * and starts the slide before raising pressed, so listeners already read the new state;
 * Initialize(), Refresh() and Teleport() raise nothing. Update() then moves the knob each frame
 * until it reaches TargetX().
 */
#include "VantorTools/Talvex/NiceToggle.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Talvex {

void NiceToggle::Initialize(bool state) {
    value = state;
    Refresh();
}

void NiceToggle::Refresh() {
    m_moving = true;
    Paint();
}

void NiceToggle::Teleport() {
    m_moving = false;
    if (knob) {
        Engine::Vector2 position = knob->AnchoredPosition();
        position.x = TargetX();
        knob->SetAnchoredPosition(position);
    }
    Paint();
}

void NiceToggle::OnPointerClick(const Engine::PointerEventData&) {
    value = !value;
    Refresh();
    pressed.Invoke(value);
}

void NiceToggle::Update() {
    if (!m_moving) return;
    if (!knob) {
        m_moving = false;
        return;
    }
    Engine::Vector2 position = knob->AnchoredPosition();
    const float target = TargetX();
    const float step = speed * Engine::Time::UnscaledDeltaTime();
    // The last step lands on the target; without this the knob would overshoot and swing around
    // it. At speed 400 and a frame of 0.02 seconds a step is 8, so the 80 units from end to end
    // take ten frames.
    if (std::abs(target - position.x) <= step) {
        position.x = target;
        m_moving = false;
    } else {
        position.x += target > position.x ? step : -step;
    }
    knob->SetAnchoredPosition(position);
}

float NiceToggle::TargetX() const { return value ? travel : -travel; }

void NiceToggle::Paint() {
    if (track) track->SetColor(value ? onColor : offColor);
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::NiceToggle) {
    using N = VantorTools::Talvex::NiceToggle;
    type.Field("value", &N::value);
    type.Field("knob", &N::knob);
    type.Field("track", &N::track);
    type.Field("onColor", &N::onColor);
    type.Field("offColor", &N::offColor);
    type.Field("travel", &N::travel);
    type.Field("speed", &N::speed);
}
