#pragma once
// The scene's one touch input handler: it holds the class-wide touch manager and drives it once per
// frame while input is active.
#include <cstdint>
#include <functional>

#include "VantorTools/TouchInput/TouchManager.h"
#include "VantorTools/TouchInput/TouchManagerSettings.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace VantorTools::TouchInput {

class TouchInputHandler : public Engine::Component {
public:
    // Before the singletons, which may subscribe to the manager in their own creation step, so that the
    // manager is made with this handler's settings; and touches become events before other updates read them.
    static constexpr int ExecutionOrder = -1050;

    enum class CursorMode : std::int32_t { NAV3D = 0, MENU = 1 };

    // Enables SetCursorMode; nothing in the game turns it on.
    inline static bool USE_CURSOR_MODE = false;

    Engine::Ref<TouchManagerSettings> Settings;  // set in the editor
    bool autoEnabledOnStart = true;              // set in the editor; the game needs input from the start

    // The live handler, or null.
    static TouchInputHandler* INSTANCE();
    // The shared manager, made on the first request with the live handler's settings. Made on the default
    // settings (with a warning) when there is no handler or it has none; a handler that comes later binds it.
    static TouchManager& TOUCH_MANAGER();
    // The manager if it has been made, without making it (for consumers that only unsubscribe).
    static TouchManager* ExistingTouchManager();
    // Forgets the manager and its subscriptions (tests, a program restart). Never during one of its raises.
    static void ResetTouchManager();

    bool IsInputActive() const { return m_isInputActive; }
    bool PlayerControllerReady() const { return true; }

    void SetActive(bool value);
    void SetActiveWithDelay(bool value, float delay);
    virtual void Initialise();
    virtual void ResetControls();

    // Locks the pointer for NAV3D and frees it for MENU, only while USE_CURSOR_MODE is on.
    static void SetCursorMode(CursorMode mode);
    static bool IsCursorLocked();
    // The window installs how it locks its pointer; until then the mode is only recorded.
    static void SetPointerLockHandler(std::function<void(bool locked)> handler);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine DelayInputActivation(bool value, float delay);

    // Class-wide, as the design has it. The manager is deliberately never freed at exit: it outlives every
    // scene, and the engine's object table it refers to may already be gone when static destructors run.
    static inline Engine::Ref<TouchInputHandler> instance;
    static inline TouchManager* touchManager = nullptr;

    bool m_isInputActive = false;
    Engine::RoutineHandle m_pendingActivation;
};

}  // namespace VantorTools::TouchInput
