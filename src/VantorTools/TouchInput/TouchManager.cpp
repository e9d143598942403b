#include "VantorTools/TouchInput/TouchManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "VantorTools/TouchInput/PinchDetector.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Math/Mathf.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::TouchInput {

namespace {

// The program tells the touch manager how to ask its runtime's UI; a new runtime has not been told.
struct OverUIQuery final : Engine::RuntimeService {
    TouchManager::PointerOverUIQuery query;
};

TouchManager::PointerOverUIQuery& OverUIQueryOfRuntime() {
    return Engine::Runtime::Current().Service<OverUIQuery>().query;
}

float ScreenWidth() { return static_cast<float>(Engine::Screen::Width()); }
float ScreenHeight() { return static_cast<float>(Engine::Screen::Height()); }

}  // namespace

TouchManager::TouchManager() : m_defaults(std::make_unique<TouchManagerSettings>()), m_onDefaults(true) {
    BindSettings();
}

TouchManager::TouchManager(TouchManagerSettings& settings) : m_settings(&settings) { BindSettings(); }

TouchManager::~TouchManager() = default;

void TouchManager::BindSettings() {
    TouchManagerSettings& settings = Settings();
    SetRectZone(settings.touchRectArea);
    AllocateTables();
    // An asset that turns move types on means its sensitivity, not a zero threshold that takes any jitter.
    if (settings.useMoveType) SetSensitivity(settings.moveTypeSensitivity);
}

TouchManagerSettings& TouchManager::Settings() const {
    if (TouchManagerSettings* settings = m_settings.Get()) return *settings;
    if (!m_defaults) {
        Engine::Log::Warning("[TouchInput] The touch settings asset is gone; touches go on with the default settings");
        m_defaults = std::make_unique<TouchManagerSettings>();
    }
    return *m_defaults;
}

bool TouchManager::UsesDefaultSettings() const { return m_onDefaults || !m_settings; }

void TouchManager::AdoptSettings(TouchManagerSettings& settings) {
    m_settings = &settings;
    m_onDefaults = false;
    BindSettings();
}

void TouchManager::AllocateTables() {
    const int size = std::max(0, Settings().MaxSimultaneousTouch);
    if (size == 0) Engine::Log::Warning("[TouchInput] MaxSimultaneousTouch is below 1: no touch will be taken");
    m_previousPos.assign(static_cast<std::size_t>(size), Engine::Vector2(0.0f, 0.0f));
    m_currentFinger.assign(static_cast<std::size_t>(size), nullptr);
}

bool TouchManager::HasSlot(int fingerId) const {
    return fingerId >= 0 && static_cast<std::size_t>(fingerId) < m_currentFinger.size();
}

const FingerTouch* TouchManager::CurrentFinger(int fingerId) const {
    if (!HasSlot(fingerId)) return nullptr;
    return m_currentFinger[static_cast<std::size_t>(fingerId)].get();
}

void TouchManager::SetPointerOverUIQuery(PointerOverUIQuery query) { OverUIQueryOfRuntime() = std::move(query); }

bool TouchManager::IsPointerOverUI(int fingerId) {
    const PointerOverUIQuery& query = OverUIQueryOfRuntime();
    return query ? query(fingerId) : false;
}

// ---------------------------------------------------------------- zone and thresholds

void TouchManager::SetRectZone(const Engine::Rect& rectZone) {
    m_rectZone = rectZone;
    m_zoneWidth = Engine::Screen::Width();
    m_zoneHeight = Engine::Screen::Height();
    const float w = static_cast<float>(m_zoneWidth);
    const float h = static_cast<float>(m_zoneHeight);
    m_inputRect = Engine::Rect{rectZone.x * w, rectZone.y * h, rectZone.width * w, rectZone.height * h};
}

// A desktop window can change size during play; the zone keeps covering the same part of the screen.
void TouchManager::RefreshZoneForScreen() {
    if (Engine::Screen::Width() != m_zoneWidth || Engine::Screen::Height() != m_zoneHeight) SetRectZone(m_rectZone);
}

void TouchManager::ActivateMoveTypes() {
    Settings().useMoveType = true;
    SetSensitivity(Settings().moveTypeSensitivity);
}

void TouchManager::DeactivateMoveTypes() { Settings().useMoveType = false; }

void TouchManager::SetSensitivity(float sensitivity) {
    const float slowness = 1.0f - Engine::Mathf::Clamp(sensitivity, 0.0f, 1.0f);
    m_moveTypeTresholds = slowness * Engine::Vector2(ScreenWidth(), ScreenHeight());
}

bool TouchManager::IsTouchInRectZone(Engine::Vector2 pos) const {
    const TouchManagerSettings& settings = Settings();
    if (!settings.useRectZone) return true;
    return m_inputRect.Contains(pos) != settings.touchZoneInverse;
}

// ---------------------------------------------------------------- the frame

void TouchManager::UpdateTouch() {
    RefreshZoneForScreen();
    ReleaseVanishedFingers();

    const TouchManagerSettings& settings = Settings();
    const int touchCount = static_cast<int>(Engine::Input::Touches().size());

    if (m_currentTouchState != TouchState::DOUBLE) {
        m_currentTouchState = touchCount >= 2   ? TouchState::DOUBLE
                              : touchCount == 1 ? TouchState::SINGLE
                                                : TouchState::NONE;
    }

    if (m_swipe.started) {
        if (m_swipeTimer <= 0.0f) m_swipe.Cancel();
        else m_swipeTimer -= Engine::Time::DeltaTime();
    }

    if (m_currentTouchState != TouchState::SINGLE && !settings.overrideDoubleTouchMode) {
        if (m_currentTouchState == TouchState::NONE) return;
        if (settings.useTwoFingerTouch) {
            PinchDetector::CalculatePinch();
            if (PinchDetector::pinchDistanceDelta != 0.0f) OnPinchHeld(PinchDetector::pinchDistanceDelta);
            if (PinchDetector::turnAngleDelta != 0.0f) OnTurnHeld(PinchDetector::turnAngleDelta);
        }
        if (touchCount <= 1) m_currentTouchState = TouchState::NONE;
        return;
    }

    if (touchCount == 0) return;
    ProcessTouches(touchCount);
}

void TouchManager::ProcessTouches(int touchCount) {
    const std::vector<Engine::Touch>& touches = Engine::Input::Touches();
    const int n = std::min(Settings().MaxSimultaneousTouch, touchCount);
    for (int i = 0; i < n; ++i) {
        const Engine::Touch& touch = touches[static_cast<std::size_t>(i)];
        const int k = touch.fingerId;
        const Engine::Vector2 p = touch.position;
        // The tables hold MaxSimultaneousTouch fingers; a finger numbered beyond them is not followed.
        if (!HasSlot(k)) continue;
        const std::size_t slot = static_cast<std::size_t>(k);

        switch (touch.phase) {
            case Engine::TouchPhase::Began: {
                if (!IsTouchInRectZone(p)) return;
                // The one record of this touch; a handler that kept the last one keeps that touch's.
                auto record = std::make_shared<FingerTouch>();
                record->id = k;
                record->current = record->start = p;
                record->isOverUI = IsPointerOverUI(k);
                record->previous = record->current;
                record->holdDuration = 0.0f;
                m_currentFinger[slot] = record;
                OnDown(*record);
                break;
            }
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary: {
                if (!IsTouchInRectZone(p)) return;
                // Held by the handlers' call too: one of them may rebind the manager and with it the tables.
                const std::shared_ptr<FingerTouch> record = m_currentFinger[slot];
                if (!record) break;
                record->current = p;
                record->previous = m_previousPos[slot];
                record->isOverUI = IsPointerOverUI(k);
                record->holdDuration += Engine::Time::DeltaTime();
                OnHeld(*record);
                break;
            }
            case Engine::TouchPhase::Ended: {
                if (const std::shared_ptr<FingerTouch> released = m_currentFinger[slot]) OnUp(*released);
                m_currentTouchState = TouchState::NONE;
                if (HasSlot(k)) m_currentFinger[slot].reset();
                break;
            }
            case Engine::TouchPhase::Canceled:
                if (m_currentFinger[slot]) ReleaseInterrupted(k);
                break;
        }
        // Handlers may have rebound the manager to other settings, and with them the tables.
        if (HasSlot(k)) m_previousPos[slot] = p;
    }
}

// A finger with a record whose release was never processed (cancelled, lifted in a frame that was not
// looked at, or while input was inactive) would hold its consumers down forever. It is let go here, with
// the one release event every consumer pairs with its touch down.
void TouchManager::ReleaseVanishedFingers() {
    const std::vector<Engine::Touch>& touches = Engine::Input::Touches();
    for (std::size_t slot = 0; slot < m_currentFinger.size(); ++slot) {
        if (!m_currentFinger[slot]) continue;
        const int fingerId = static_cast<int>(slot);
        const auto reported = std::find_if(touches.begin(), touches.end(),
                                           [fingerId](const Engine::Touch& t) { return t.fingerId == fingerId; });
        // A finger id that begins again belongs to a new touch: the old one has ended unseen.
        if (reported == touches.end() || reported->phase == Engine::TouchPhase::Began) ReleaseInterrupted(fingerId);
    }
}

// Not a release by the player: no tap, drag verdict or swipe, only OnTouchUp.
void TouchManager::ReleaseInterrupted(int fingerId) {
    if (!HasSlot(fingerId)) return;
    const std::shared_ptr<FingerTouch> released = std::move(m_currentFinger[static_cast<std::size_t>(fingerId)]);
    if (!released) return;
    if (m_swipe.started) m_swipe.Cancel();
    OnTouchUp(*released);
}

// ---------------------------------------------------------------- events of one finger

template <typename List, typename Arg>
void TouchManager::RaiseOnce(List& list, const Arg& argument) {
    if (list.Empty()) return;
    const List pending = list;
    list.Clear();
    pending.Invoke(argument);
}

void TouchManager::OnDown(const FingerTouch& finger) {
    OnTouchDown(finger);
    RaiseOnce(OnNextDown, finger);
    m_oneMoveTypePerTouch = true;
    m_swipe.Start(finger.id, finger.current);
    m_swipeTimer = Settings().swipeMaxDuration;
}

void TouchManager::OnHeld(const FingerTouch& finger) {
    OnTouchHeld(finger);
    if (!Settings().useMoveType || !m_oneMoveTypePerTouch) return;
    if (const std::optional<TouchMoveType> direction = ClassifyMove(finger.delta(), Engine::Time::DeltaTime())) {
        OnMove(*direction);
        m_oneMoveTypePerTouch = false;
        m_lastMoveType = *direction;
    }
}

void TouchManager::OnUp(const FingerTouch& finger) {
    if (Settings().useDragRestriction && IsDrag(finger.diff())) OnTouchUpAfterDrag(finger);
    else OnTouchUpNoDrag(finger);
    if (finger.holdDuration <= Settings().TapTreshold) OnTap(finger);
    OnTouchUp(finger);
    RaiseOnce(OnNextTap, finger);

    m_swipe.End(finger.current);
    if (!m_swipe.cancelled && m_swipe.length >= Settings().swipeMinLength) {
        onSwipe(m_swipe);
        RaiseOnce(onNextSwipe, m_swipe);
    }
}

std::optional<TouchManager::TouchMoveType> TouchManager::ClassifyMove(Engine::Vector2 delta, float frameTime) const {
    // A frame of no duration (the game paused) gives no speed to judge.
    if (!(frameTime > 0.0f)) return std::nullopt;
    const Engine::Vector2 speed = delta / frameTime;
    if (std::abs(speed.x) > m_moveTypeTresholds.x) return speed.x < 0.0f ? TouchMoveType::Left : TouchMoveType::Right;
    if (std::abs(speed.y) > m_moveTypeTresholds.y) return speed.y < 0.0f ? TouchMoveType::Down : TouchMoveType::Up;
    return std::nullopt;
}

bool TouchManager::IsDrag(Engine::Vector2 displacement) const {
    const float treshold = Settings().dragTreshold;
    return std::abs(displacement.x) > treshold * ScreenWidth() || std::abs(displacement.y) > treshold * ScreenHeight();
}

}  // namespace VantorTools::TouchInput

ENGINE_REGISTER_ENUM(VantorTools::TouchInput::TouchManager::TouchState, {"NONE", 0}, {"SINGLE", 1}, {"DOUBLE", 2})
ENGINE_REGISTER_ENUM(VantorTools::TouchInput::TouchManager::TouchMoveType, {"None", 0}, {"Up", 1}, {"Down", 2},
                     {"Right", 3}, {"Left", 4})
