/*
 * Keeps one live handler and ties it to the class-wide touch manager. Awake replaces an older
 * handler and may hand its settings to a manager that already exists; Update then drives the
 * manager while input is active. Activation changes at once or through a delayed routine, and a
 * newer request replaces a pending one. The pointer lock is separate state, kept per runtime.
 */
#include "VantorTools/TouchInput/TouchInputHandler.h"

#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::TouchInput {

namespace {

// The window's pointer belongs to the runtime that drives it.
struct PointerLock final : Engine::RuntimeService {
    std::function<void(bool)> handler;
    bool locked = false;
};

PointerLock& PointerLockOfRuntime() { return Engine::Runtime::Current().Service<PointerLock>(); }

// The manager is class-wide, as the design has it, but the settings it reads belong to a runtime: each
// runtime starts without one.
[[maybe_unused]] const bool g_resetsWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] {
        // A manager left from the previous runtime would still be bound to that runtime's settings
        // and subscribers.
        TouchInputHandler::ResetTouchManager();
        TouchInputHandler::USE_CURSOR_MODE = false;
    });

}  // namespace

TouchInputHandler* TouchInputHandler::INSTANCE() { return instance.Get(); }

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    if (!touchManager) {
        TouchInputHandler* handler = INSTANCE();
        if (handler && handler->Settings) {
            touchManager = new TouchManager(*handler->Settings);
        } else {
            Engine::Log::Warning(handler ? "[TouchInput] The touch input handler has no settings; "
                                           "touches use the defaults"
                                         : "[TouchInput] Touch manager asked for before any touch input handler; "
                                           "touches use the defaults until one comes");
            touchManager = new TouchManager();
        }
    }
    return *touchManager;
}

TouchManager* TouchInputHandler::ExistingTouchManager() { return touchManager; }

void TouchInputHandler::ResetTouchManager() {
    // References obtained earlier from TOUCH_MANAGER dangle after this; the next call there makes
    // a new manager.
    delete touchManager;
    touchManager = nullptr;
}

void TouchInputHandler::Awake() {
    if (TouchInputHandler* older = INSTANCE(); older && older != this) {
        // Another handler on this very object goes alone, not the object this one lives on.
        if (&older->Owner() == &Owner()) Engine::Destroy(*older);
        else Engine::Destroy(older->Owner());
    }
    instance = this;
    // Only a manager on default settings, or one whose settings asset is gone, takes these; one
    // bound to a living asset keeps it.
    if (touchManager && touchManager->UsesDefaultSettings() && Settings) touchManager->AdoptSettings(*Settings);
    if (autoEnabledOnStart) SetActive(true);
}

void TouchInputHandler::OnDestroy() {
    // A replaced handler can be destroyed after its successor's Awake, and must not clear the
    // successor's registration.
    if (INSTANCE() == this) instance.Reset();
}

void TouchInputHandler::Update() {
    // A replaced handler lives on until the end of its frame; only the live one drives the manager.
    if (!m_isInputActive || INSTANCE() != this) return;
    TOUCH_MANAGER().UpdateTouch();
}

void TouchInputHandler::SetActive(bool value) {
    // The latest request wins: SetActiveWithDelay(true, 2) followed one second later by
    // SetActive(false) leaves input off.
    StopRoutine(m_pendingActivation);
    m_pendingActivation = {};
    m_isInputActive = value;
}

void TouchInputHandler::SetActiveWithDelay(bool value, float delay) {
    StopRoutine(m_pendingActivation);
    m_pendingActivation = StartRoutine(DelayInputActivation(value, delay));
}

Engine::Routine TouchInputHandler::DelayInputActivation(bool value, float delay) {
    co_await Engine::WaitForSeconds{delay};
    // SetActive stops and clears the pending handle, which is this routine's own, so keep this as
    // the last step.
    SetActive(value);
}

void TouchInputHandler::Initialise() { SetActive(true); }

void TouchInputHandler::ResetControls() {}

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    if (!USE_CURSOR_MODE) return;
    PointerLock& pointer = PointerLockOfRuntime();
    pointer.locked = mode == CursorMode::NAV3D;
    // The lock state is stored before the call, so a handler that asks IsCursorLocked gets the new
    // value.
    if (pointer.handler) pointer.handler(pointer.locked);
}

bool TouchInputHandler::IsCursorLocked() { return PointerLockOfRuntime().locked; }

void TouchInputHandler::SetPointerLockHandler(std::function<void(bool locked)> handler) {
    // Installing a handler does not call it; a lock recorded earlier reaches it only with the next
    // SetCursorMode.
    PointerLockOfRuntime().handler = std::move(handler);
}

}  // namespace VantorTools::TouchInput

ENGINE_REGISTER_ENUM(VantorTools::TouchInput::TouchInputHandler::CursorMode, {"NAV3D", 0}, {"MENU", 1})

ENGINE_REGISTER(VantorTools::TouchInput::TouchInputHandler) {
    using H = VantorTools::TouchInput::TouchInputHandler;
    type.Field("Settings", &H::Settings);
    type.Field("autoEnabledOnStart", &H::autoEnabledOnStart);
    type.Method("SetActive", &H::SetActive, {"value"});
    type.Method("SetActiveWithDelay", &H::SetActiveWithDelay, {"value", "delay"});
    type.Method("Initialise", &H::Initialise);
    type.Method("ResetControls", &H::ResetControls);
}
