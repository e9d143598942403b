/*
 * Tracks one finger and turns its position into a stick reading once per frame. Activate measures
 * the screen density, lets the skin size itself and subscribes to the touch manager; the down,
 * held and up handlers then mainly record the driving finger and its positions. Update computes
 * the reading from those, raises OnInput when the dead zone allows it, and lastly calls the skin,
 * which therefore draws the limited position. The density is shared, so activating one joystick
 * changes it for all.
 */
#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"

#include "VantorTools/Core/Helpers/Device.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "VantorTools/VirtualJoysticks/Skin.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Math/SmoothDamp.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::VirtualJoysticks {

namespace {
// The density is static and would otherwise carry over from one runtime into the next.
[[maybe_unused]] const bool g_densityResetsWithEachRuntime = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::RuntimeStart, 0, [] { VirtualJoystick::ResetDensity(); });
}  // namespace

void VirtualJoystick::ResetDensity() {
    dpi = fallbackDpi;
    pxPerCm = fallbackDpi / inchToCm;
}

VirtualJoystick::VirtualJoystick() = default;
VirtualJoystick::~VirtualJoystick() = default;

float VirtualJoystick::Dpi() { return dpi; }
float VirtualJoystick::PxPerCm() { return pxPerCm; }
// Computed at each call, so a new radius or density acts on the reading at once.
float VirtualJoystick::MovementRadiusPixels() const { return pxPerCm * movementRadius; }
Skin* VirtualJoystick::VirtualJoystickSkin() const { return m_skin.Get(); }

// The skin needs its owner before Start can activate the stick, since the skins' OnActivate does
// nothing without one.
void VirtualJoystick::Awake() {
    m_skin = Owner().GetComponentInChildren<Skin>(true);
    if (Skin* skin = m_skin.Get()) skin->Initialize(*this);
}

void VirtualJoystick::Start() {
    if (activeAtStart) Activate(true);
}

// The touch manager's lists outlive the scene, so handlers left there would refer to a destroyed
// joystick.
void VirtualJoystick::OnDestroy() { Unsubscribe(); }

void VirtualJoystick::Activate(bool _force) {
    if (m_isActivated && !_force) return;
    // Makes the next Update look up the rest position again and recentre the stick.
    m_isInitiated = false;
    m_isActivated = true;
    // Must come before the skin's OnActivate, which sizes its parts from PxPerCm.
    dpi = Core::Helpers::Device::ResolutionDpi();
    pxPerCm = dpi / inchToCm;
    if (Skin* skin = m_skin.Get()) skin->OnActivate();
    // A forced activation of an active stick re-subscribes instead of doubling every event.
    Unsubscribe();
    Subscribe();
}

// Drops the finger and recentres the stick. The reading itself is zeroed by the next Update, which
// finds no finger and calls ClearReading.
void VirtualJoystick::Deactivate(bool _force) {
    if (!m_isActivated && !_force) return;
    m_isFingerOnScreen = false;
    m_fingerId = -1;
    m_isActivated = false;
    m_startPosition = m_currentPosition = RestPosition();
    if (Skin* skin = m_skin.Get()) skin->OnDeactivate();
    Unsubscribe();
}

void VirtualJoystick::Subscribe() {
    TouchInput::TouchManager& manager = TouchInput::TouchInputHandler::TOUCH_MANAGER();
    manager.OnTap.Add(this, &VirtualJoystick::HandleTap);
    manager.OnTouchDown.Add(this, &VirtualJoystick::HandleDown);
    manager.OnTouchHeld.Add(this, &VirtualJoystick::HandleHeld);
    manager.OnTouchUp.Add(this, &VirtualJoystick::HandleUp);
    m_subscriptions = 1;
}

void VirtualJoystick::Unsubscribe() {
    if (m_subscriptions == 0) return;
    // Cleared before the manager is looked up, so a repeated call returns at once even when there
    // was no manager.
    m_subscriptions = 0;
    TouchInput::TouchManager* manager = TouchInput::TouchInputHandler::ExistingTouchManager();
    if (!manager) return;
    manager->OnTap.Remove(this, &VirtualJoystick::HandleTap);
    manager->OnTouchDown.Remove(this, &VirtualJoystick::HandleDown);
    manager->OnTouchHeld.Remove(this, &VirtualJoystick::HandleHeld);
    manager->OnTouchUp.Remove(this, &VirtualJoystick::HandleUp);
}

Engine::Vector2 VirtualJoystick::RestPosition() const {
    const Engine::Transform* rest = m_initialPositionTransform.Get();
    // Covers the time before the first Update has chosen a rest transform, and a chosen one that
    // no longer exists.
    if (!rest) rest = &GetTransform();
    const Engine::Vector3 position = rest->Position();
    return {position.x, position.y};
}

void VirtualJoystick::HandleDown(const TouchInput::FingerTouch& finger) {
    // A second finger neither moves nor takes over the stick that the first one drives.
    if (m_isFingerOnScreen) return;
    // A Fixed stick takes only touches near its rest position and keeps its start there. With
    // radius 1, extra radius 0.5 and 63 px/cm, a touch 90 px away (1.43 cm) is taken and one 100
    // px away (1.59 cm) is ignored. The other types move their start to the finger.
    if (joystickType == JoystickTypes::Fixed) {
        const float distanceCm = glm::length(finger.current - RestPosition()) / pxPerCm;
        if (distanceCm > movementRadius + fixedExtraRadius) return;
        m_isFingerOnScreen = true;
    } else {
        m_isFingerOnScreen = true;
        m_startPosition = finger.current;
    }
    m_fingerId = finger.id;
    m_currentPosition = finger.current;
    m_deltaFingerPosition = {0.0f, 0.0f};
    if (Skin* skin = m_skin.Get()) skin->OnDown();
}

void VirtualJoystick::HandleHeld(const TouchInput::FingerTouch& finger) {
    if (!m_isFingerOnScreen || finger.id != m_fingerId) return;
    m_currentPosition = finger.current;
    m_deltaFingerPosition = finger.delta();
}

void VirtualJoystick::HandleUp(const TouchInput::FingerTouch& finger) {
    // Another finger lifting while the stick is driven leaves the stick to its finger.
    if (m_isFingerOnScreen && finger.id != m_fingerId) return;
    m_isFingerOnScreen = false;
    m_fingerId = -1;
    // Only Reset has to go back: Fixed never left its rest position, while Default and Follow stay
    // where the last touch left their start.
    if (joystickType == JoystickTypes::Reset) m_startPosition = RestPosition();
    m_currentPosition = m_startPosition;
    if (Skin* skin = m_skin.Get()) skin->OnUp();
}

void VirtualJoystick::HandleTap(const TouchInput::FingerTouch& finger) { OnTap.Invoke(JoystickTap{finger.current}); }

void VirtualJoystick::Update() {
    if (!m_isInitiated) {
        m_isInitiated = true;
        Skin* skin = m_skin.Get();
        Engine::Transform* rest = skin ? static_cast<Engine::Transform*>(skin->InitialPosition()) : nullptr;
        m_initialPositionTransform = rest ? rest : &GetTransform();
        m_startPosition = m_currentPosition = RestPosition();
    }
    if (m_isFingerOnScreen) UpdateReading();
    else ClearReading();
    if (Skin* skin = m_skin.Get()) skin->OnUpdate();
}

void VirtualJoystick::UpdateReading() {
    const float radius = MovementRadiusPixels();
    const Engine::Vector2 offset = m_currentPosition - m_startPosition;
    if (glm::dot(offset, offset) >= 1e-10f && radius > 0.0f) m_input = offset / radius;
    // Copied before the clamp, so the raw value can be longer than 1.
    m_inputRaw = m_input;
    m_inputDelta = radius > 0.0f ? m_deltaFingerPosition / radius : Engine::Vector2(0.0f, 0.0f);
    m_inputMagnitude = glm::length(m_input);
    m_inputNormalized = m_inputMagnitude > 0.0f ? m_input / m_inputMagnitude : Engine::Vector2(0.0f, 0.0f);

    // With a radius of 63 px and the finger 126 px to the right, the raw input is (2, 0), while
    // the input becomes (1, 0) with magnitude 1.
    if (m_inputMagnitude > 1.0f) {
        m_inputMagnitude = 1.0f;
        m_input = m_inputNormalized;
        if (joystickType == JoystickTypes::Follow) {
            // The start trails the finger, easing towards the point one radius behind it; the
            // velocity is kept between frames for the smoothing.
            m_startPosition = Engine::SmoothDamp(m_startPosition, m_currentPosition - radius * m_inputNormalized,
                                                 m_followVelocity, followSmoothTime, Engine::Time::DeltaTime());
        } else {
            // Pulls the drawn position back to the rim; the next held event overwrites it with the
            // finger's real position.
            m_currentPosition = m_startPosition + radius * m_inputNormalized;
        }
    } else {
        // Back inside the circle, the next trailing move starts without leftover speed.
        m_followVelocity = {0.0f, 0.0f};
    }

    // Every tests each frame anew, while First and None stay valid once passed, until the finger
    // lifts. With a dead zone of 0.1 and magnitudes 0.2 then 0.05, Every reports only the first
    // frame and First reports both.
    switch (deadZoneType) {
        case DeadZoneTypes::Every: m_inputIsMinValid = m_inputMagnitude > deadZoneRadius; break;
        case DeadZoneTypes::First: m_inputIsMinValid = m_inputIsMinValid || m_inputMagnitude > deadZoneRadius; break;
        case DeadZoneTypes::None: m_inputIsMinValid = m_inputIsMinValid || m_inputMagnitude > 0.0f; break;
    }
    if (m_inputIsMinValid) OnInput.Invoke(JoystickInput{m_input, m_inputNormalized, m_inputMagnitude});
}

void VirtualJoystick::ClearReading() {
    m_input = m_inputRaw = m_inputDelta = m_inputNormalized = {0.0f, 0.0f};
    m_inputMagnitude = 0.0f;
    // Ends the latch of First and None, so the next touch has to pass the threshold again.
    m_inputIsMinValid = false;
}

}  // namespace VantorTools::VirtualJoysticks

ENGINE_REGISTER_ENUM(VantorTools::VirtualJoysticks::VirtualJoystick::JoystickTypes, {"Default", 0}, {"Follow", 1},
                     {"Fixed", 2}, {"Reset", 3})
ENGINE_REGISTER_ENUM(VantorTools::VirtualJoysticks::VirtualJoystick::DeadZoneTypes, {"None", 0}, {"First", 1},
                     {"Every", 2})

ENGINE_REGISTER(VantorTools::VirtualJoysticks::VirtualJoystick) {
    using J = VantorTools::VirtualJoysticks::VirtualJoystick;
    type.Field("activeAtStart", &J::activeAtStart);
    type.Field("movementRadius", &J::movementRadius);
    type.Field("joystickType", &J::joystickType);
    type.Field("followSmoothTime", &J::followSmoothTime);
    type.Field("fixedExtraRadius", &J::fixedExtraRadius);
    type.Field("deadZoneType", &J::deadZoneType);
    // Compared with the clamped magnitude, so at 1 neither First nor Every would ever report.
    type.Field("deadZoneRadius", &J::deadZoneRadius).Attr("Range", {{"min", 0.0}, {"max", 1.0}});
    type.Method("Activate", &J::Activate, {"_force"});
    type.Method("Deactivate", &J::Deactivate, {"_force"});
}
