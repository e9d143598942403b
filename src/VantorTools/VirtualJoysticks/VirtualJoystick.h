#pragma once
// On-screen joystick: turns the touch manager's finger events into a stick reading that game code polls
// (InputDelta, Input, ...) or receives through OnInput. Sizes are in centimetres, converted with the
// screen density, so the stick has the same physical size on every phone.
#include <cstdint>

#include "VantorTools/TouchInput/FingerTouch.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"

namespace Engine {
class Transform;
}

namespace VantorTools::VirtualJoysticks {

class Skin;

// The reading handed to OnInput listeners.
struct JoystickInput {
    Engine::Vector2 Value{0.0f, 0.0f};       // clamped to length 1
    Engine::Vector2 Normalized{0.0f, 0.0f};  // unit direction, or zero
    float Magnitude = 0.0f;                  // 0 to 1
};

// A tap seen by the joystick, in screen pixels.
struct JoystickTap {
    Engine::Vector2 Position{0.0f, 0.0f};
};

class VirtualJoystick : public Engine::Component {
public:
    enum class JoystickTypes : std::int32_t { Default = 0, Follow = 1, Fixed = 2, Reset = 3 };
    enum class DeadZoneTypes : std::int32_t { None = 0, First = 1, Every = 2 };

    using InputEvent = Engine::CallbackList<const JoystickInput&>;
    using TapEvent = Engine::CallbackList<const JoystickTap&>;

    static constexpr float fallbackDpi = 160.0f;
    static constexpr float inchToCm = 2.54f;

    // Editor fields.
    bool activeAtStart = true;
    float movementRadius = 1.0f;  // centimetres
    JoystickTypes joystickType = JoystickTypes::Default;
    float followSmoothTime = 0.1f;  // seconds, Follow only
    float fixedExtraRadius = 0.0f;  // centimetres, Fixed only
    DeadZoneTypes deadZoneType = DeadZoneTypes::None;
    float deadZoneRadius = 0.1f;  // in stick magnitude

    // Raised each frame while the reading is past the dead zone.
    InputEvent OnInput;
    // Raised on every tap of the touch manager, taken by the stick or not.
    TapEvent OnTap;

    VirtualJoystick();
    ~VirtualJoystick() override;

    void Activate(bool _force);
    void Deactivate(bool _force);

    bool IsActivated() const { return m_isActivated; }
    float MovementRadius() const { return movementRadius; }
    JoystickTypes JoystickType() const { return joystickType; }
    DeadZoneTypes DeadZoneType() const { return deadZoneType; }
    Engine::Vector2 StartPosition() const { return m_startPosition; }
    Engine::Vector2 CurrentPosition() const { return m_currentPosition; }
    Engine::Vector2 DeltaFingerPosition() const { return m_deltaFingerPosition; }
    bool IsFingerOnScreen() const { return m_isFingerOnScreen; }
    Engine::Vector2 Input() const { return m_input; }
    // The finger's movement during the last held frame, in movement radii.
    Engine::Vector2 InputDelta() const { return m_inputDelta; }
    Engine::Vector2 InputNormalized() const { return m_inputNormalized; }
    Engine::Vector2 InputRaw() const { return m_inputRaw; }
    float InputMagnitude() const { return m_inputMagnitude; }
    bool InputIsMinValid() const { return m_inputIsMinValid; }
    Engine::Vector2 FollowVelocity() const { return m_followVelocity; }
    // The skin found among the children at creation, or null.
    Skin* VirtualJoystickSkin() const;

    // Shared by all joysticks: the density measured at the last activation.
    static float Dpi();
    static float PxPerCm();
    // Back to the fallback density, where each runtime starts.
    static void ResetDensity();
    // The travel radius in pixels.
    float MovementRadiusPixels() const;

    void SetJoystickType(JoystickTypes type) { joystickType = type; }
    void SetDeadZoneType(DeadZoneTypes type) { deadZoneType = type; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Class-wide, as the design has it; each runtime starts from the fallback density.
    static inline float dpi = fallbackDpi;
    static inline float pxPerCm = fallbackDpi / inchToCm;

    void HandleDown(const TouchInput::FingerTouch& finger);
    void HandleHeld(const TouchInput::FingerTouch& finger);
    void HandleUp(const TouchInput::FingerTouch& finger);
    void HandleTap(const TouchInput::FingerTouch& finger);
    void Subscribe();
    void Unsubscribe();
    Engine::Vector2 RestPosition() const;
    void UpdateReading();
    void ClearReading();

    Engine::Ref<Skin> m_skin;
    Engine::Ref<Engine::Transform> m_initialPositionTransform;
    int m_subscriptions = 0;
    int m_fingerId = -1;  // the finger driving the stick
    bool m_isActivated = false;
    bool m_isInitiated = false;
    bool m_isFingerOnScreen = false;
    bool m_inputIsMinValid = false;
    Engine::Vector2 m_followVelocity{0.0f, 0.0f};
    Engine::Vector2 m_startPosition{0.0f, 0.0f};
    Engine::Vector2 m_currentPosition{0.0f, 0.0f};
    Engine::Vector2 m_deltaFingerPosition{0.0f, 0.0f};
    Engine::Vector2 m_input{0.0f, 0.0f};
    Engine::Vector2 m_inputDelta{0.0f, 0.0f};
    Engine::Vector2 m_inputNormalized{0.0f, 0.0f};
    Engine::Vector2 m_inputRaw{0.0f, 0.0f};
    float m_inputMagnitude = 0.0f;
};

}  // namespace VantorTools::VirtualJoysticks
