#include "VantorTools/TouchInput/TouchInputHandler.h"

#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::TouchInput {

namespace {

Engine::Ref<TouchInputHandler> g_instance;
// Deliberately never freed at exit: the manager outlives every scene, and the engine's object table it
// refers to may already be gone when static destructors run.
TouchManager* g_touchManager = nullptr;
bool g_cursorLocked = false;

std::function<void(bool)>& PointerLockHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// The manager is class-wide, as the design has it, but the settings it reads belong to a runtime: each
// runtime starts without one.
[[maybe_unused]] const bool g_resetsWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] {
        TouchInputHandler::ResetTouchManager();
        g_cursorLocked = false;
    });

}  // namespace

TouchInputHandler* TouchInputHandler::INSTANCE() { return g_instance.Get(); }

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    if (!g_touchManager) {
        TouchInputHandler* handler = INSTANCE();
        if (handler && handler->Settings) {
            g_touchManager = new TouchManager(*handler->Settings);
        } else {
            Engine::Log::Warning(handler ? "[TouchInput] The touch input handler has no settings; "
                                           "touches use the defaults"
                                         : "[TouchInput] Touch manager asked for before any touch input handler; "
                                           "touches use the defaults until one comes");
            g_touchManager = new TouchManager();
        }
    }
    return *g_touchManager;
}

TouchManager* TouchInputHandler::ExistingTouchManager() { return g_touchManager; }

void TouchInputHandler::ResetTouchManager() {
    delete g_touchManager;
    g_touchManager = nullptr;
}

void TouchInputHandler::Awake() {
    if (TouchInputHandler* older = INSTANCE(); older && older != this) {
        // Another handler on this very object goes alone, not the object this one lives on.
        if (&older->Owner() == &Owner()) Engine::Destroy(*older);
        else Engine::Destroy(older->Owner());
    }
    g_instance = this;
    if (g_touchManager && g_touchManager->UsesDefaultSettings() && Settings) g_touchManager->AdoptSettings(*Settings);
    if (autoEnabledOnStart) SetActive(true);
}

void TouchInputHandler::OnDestroy() {
    if (INSTANCE() == this) g_instance.Reset();
}

void TouchInputHandler::Update() {
    // A replaced handler lives on until the end of its frame; only the live one drives the manager.
    if (!m_isInputActive || INSTANCE() != this) return;
    TOUCH_MANAGER().UpdateTouch();
}

void TouchInputHandler::SetActive(bool value) {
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
    SetActive(value);
}

void TouchInputHandler::Initialise() { SetActive(true); }

void TouchInputHandler::ResetControls() {}

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    if (!USE_CURSOR_MODE) return;
    g_cursorLocked = mode == CursorMode::NAV3D;
    if (const auto& handler = PointerLockHandler()) handler(g_cursorLocked);
}

bool TouchInputHandler::IsCursorLocked() { return g_cursorLocked; }

void TouchInputHandler::SetPointerLockHandler(std::function<void(bool locked)> handler) {
    PointerLockHandler() = std::move(handler);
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
