#pragma once
// Turns the platform's touch list into finger records and events, once per frame, for whoever subscribed.
// One per process, reached through TouchInputHandler::TOUCH_MANAGER(); its lists outlive scene changes,
// so every consumer removes its own subscriptions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "VantorTools/TouchInput/FingerTouch.h"
#include "VantorTools/TouchInput/SwipeInfo.h"
#include "VantorTools/TouchInput/TouchManagerSettings.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"

namespace VantorTools::TouchInput {

class TouchManager {
public:
    enum class TouchState : std::int32_t { NONE = 0, SINGLE = 1, DOUBLE = 2 };
    enum class TouchMoveType : std::int32_t { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

    // Event lists by the kind of handler they take.
    using TouchMoveAction = Engine::CallbackList<const FingerTouch&>;
    using TouchMoveEvent = Engine::CallbackList<TouchMoveType>;
    using TwoFingerAction = Engine::CallbackList<float>;
    using SwipeAction = Engine::CallbackList<const SwipeInfo&>;

    // Keeps `settings` (shared, not owned) and sizes the per-finger tables from it.
    explicit TouchManager(TouchManagerSettings& settings);
    // Without an asset: runs on default settings until AdoptSettings.
    TouchManager();
    ~TouchManager();
    TouchManager(const TouchManager&) = delete;
    TouchManager& operator=(const TouchManager&) = delete;

    // The asset the manager was made with; the defaults when it was made without one or the asset is gone.
    TouchManagerSettings& Settings() const;
    bool UsesDefaultSettings() const;
    // Binds the manager to a handler's asset when it had to start on the defaults; subscriptions stay.
    void AdoptSettings(TouchManagerSettings& settings);

    const Engine::Rect& InputRect() const { return m_inputRect; }
    TouchState CurrentTouchState() const { return m_currentTouchState; }
    TouchMoveType LastMoveType() const { return m_lastMoveType; }
    Engine::Vector2 MoveTypeTresholds() const { return m_moveTypeTresholds; }
    void SetMoveTypeTresholds(Engine::Vector2 tresholds) { m_moveTypeTresholds = tresholds; }

    // One frame of the platform's touch list.
    void UpdateTouch();

    // `rectZone` in fractions of the screen.
    void SetRectZone(const Engine::Rect& rectZone);
    void ActivateMoveTypes();  // writes into the shared settings
    void DeactivateMoveTypes();
    void SetSensitivity(float sensitivity);
    bool IsTouchInRectZone(Engine::Vector2 pos) const;

    const SwipeInfo& Swipe() const { return m_swipe; }
    float SwipeTimer() const { return m_swipeTimer; }
    // The live record of a finger that is down, or null.
    const FingerTouch* CurrentFinger(int fingerId) const;

    // Whether the UI has a finger under it. Until the program installs the UI's query in the current
    // runtime, no finger is.
    using PointerOverUIQuery = std::function<bool(int fingerId)>;
    static void SetPointerOverUIQuery(PointerOverUIQuery query);
    static bool IsPointerOverUI(int fingerId);

    TouchMoveEvent OnMove;
    TouchMoveAction OnTouchDown;
    TouchMoveAction OnNextDown;  // one-shot
    TouchMoveAction OnTouchHeld;
    TouchMoveAction OnTouchUp;
    TouchMoveAction OnTouchUpNoDrag;
    TouchMoveAction OnTouchUpAfterDrag;
    TouchMoveAction OnTap;
    TouchMoveAction OnNextTap;  // one-shot, at every release
    SwipeAction onSwipe;
    SwipeAction onNextSwipe;  // one-shot
    TwoFingerAction OnPinchHeld;
    TwoFingerAction OnTurnHeld;

private:
    void BindSettings();
    bool HasSlot(int fingerId) const;
    void AllocateTables();
    void RefreshZoneForScreen();
    void ProcessTouches(int touchCount);
    void ReleaseVanishedFingers();
    void ReleaseInterrupted(int fingerId);
    void OnDown(const FingerTouch& finger);
    void OnHeld(const FingerTouch& finger);
    void OnUp(const FingerTouch& finger);
    std::optional<TouchMoveType> ClassifyMove(Engine::Vector2 delta, float frameTime) const;
    bool IsDrag(Engine::Vector2 displacement) const;
    template <typename List, typename Arg>
    static void RaiseOnce(List& list, const Arg& argument);

    Engine::Ref<TouchManagerSettings> m_settings;
    mutable std::unique_ptr<TouchManagerSettings> m_defaults;
    bool m_onDefaults = false;

    Engine::Rect m_rectZone{0.0f, 0.0f, 1.0f, 1.0f};  // fractions, kept to follow screen size changes
    Engine::Rect m_inputRect;
    int m_zoneWidth = 0;
    int m_zoneHeight = 0;

    TouchState m_currentTouchState = TouchState::NONE;
    bool m_oneMoveTypePerTouch = false;
    TouchMoveType m_lastMoveType = TouchMoveType::None;
    Engine::Vector2 m_moveTypeTresholds{0.0f, 0.0f};

    std::vector<Engine::Vector2> m_previousPos;                 // by finger id
    std::vector<std::shared_ptr<FingerTouch>> m_currentFinger;  // by finger id; none while the finger is up
    SwipeInfo m_swipe;
    float m_swipeTimer = 0.0f;
};

}  // namespace VantorTools::TouchInput
