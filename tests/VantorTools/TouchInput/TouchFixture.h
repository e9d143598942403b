#pragma once
// A fresh headless runtime with scripted touches, a default 1080 x 1920 screen, a touch input handler over
// settings the test may change first, and a log of every event the touch manager raises.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "VantorTools/TouchInput/TouchManager.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "support/RuntimeFixture.h"

namespace Testing {

inline const char* MoveTypeName(VantorTools::TouchInput::TouchManager::TouchMoveType type) {
    using T = VantorTools::TouchInput::TouchManager::TouchMoveType;
    switch (type) {
        case T::None: return "None";
        case T::Up: return "Up";
        case T::Down: return "Down";
        case T::Right: return "Right";
        case T::Left: return "Left";
    }
    return "?";
}

inline const char* DirectionName(VantorTools::TouchInput::SwipeInfo::Direction direction) {
    using D = VantorTools::TouchInput::SwipeInfo::Direction;
    switch (direction) {
        case D::UP: return "UP";
        case D::RIGHT: return "RIGHT";
        case D::DOWN: return "DOWN";
        case D::LEFT: return "LEFT";
    }
    return "?";
}

// Every event of a manager as a line: "down 0", "held 0", "tap 0", "swipe RIGHT", "move Left", "pinch" ...
struct EventLog {
    using FingerTouch = VantorTools::TouchInput::FingerTouch;
    using SwipeInfo = VantorTools::TouchInput::SwipeInfo;
    using TouchManager = VantorTools::TouchInput::TouchManager;

    std::vector<std::string> lines;
    std::vector<FingerTouch> fingers;  // the argument of every finger event, in order
    std::vector<float> amounts;        // pinch and turn deltas
    bool withHeld = true;

    void Subscribe(TouchManager& m) {
        m.OnTouchDown.Add(this, &EventLog::Down);
        m.OnTouchHeld.Add(this, &EventLog::Held);
        m.OnTouchUp.Add(this, &EventLog::Up);
        m.OnTouchUpNoDrag.Add(this, &EventLog::UpNoDrag);
        m.OnTouchUpAfterDrag.Add(this, &EventLog::UpAfterDrag);
        m.OnTap.Add(this, &EventLog::Tap);
        m.onSwipe.Add(this, &EventLog::Swipe);
        m.OnMove.Add(this, &EventLog::Move);
        m.OnPinchHeld.Add(this, &EventLog::Pinch);
        m.OnTurnHeld.Add(this, &EventLog::Turn);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

    void Finger(const char* what, const FingerTouch& f) {
        lines.push_back(std::string(what) + " " + std::to_string(f.id));
        fingers.push_back(f);
    }
    void Down(const FingerTouch& f) { Finger("down", f); }
    void Held(const FingerTouch& f) {
        if (withHeld) Finger("held", f);
        else fingers.push_back(f);
    }
    void Up(const FingerTouch& f) { Finger("up", f); }
    void UpNoDrag(const FingerTouch& f) { Finger("upNoDrag", f); }
    void UpAfterDrag(const FingerTouch& f) { Finger("upAfterDrag", f); }
    void Tap(const FingerTouch& f) { Finger("tap", f); }
    void Swipe(const SwipeInfo& s) { lines.push_back(std::string("swipe ") + DirectionName(s.direction)); }
    void Move(TouchManager::TouchMoveType type) { lines.push_back(std::string("move ") + MoveTypeName(type)); }
    void Pinch(float delta) {
        lines.push_back("pinch");
        amounts.push_back(delta);
    }
    void Turn(float delta) {
        lines.push_back("turn");
        amounts.push_back(delta);
    }
};

class TouchFixture : public RuntimeFixture {
protected:
    using FingerTouch = VantorTools::TouchInput::FingerTouch;
    using SwipeInfo = VantorTools::TouchInput::SwipeInfo;
    using TouchInputHandler = VantorTools::TouchInput::TouchInputHandler;
    using TouchManager = VantorTools::TouchInput::TouchManager;
    using TouchManagerSettings = VantorTools::TouchInput::TouchManagerSettings;

    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        RuntimeFixture::SetUp();
        input = &runtime->Service<Engine::InputService>();
        touches = &input->AddSource<Engine::ScriptedTouchSource>();
        settings = std::make_unique<TouchManagerSettings>();
    }

    // A handler over `settings`, made the way a scene makes it: fields set before its creation step.
    TouchInputHandler& SpawnHandler(bool autoEnabledOnStart = true, const char* name = "TouchInput") {
        runtime->BeginBatch();
        auto& handler = runtime->CreateObject(name).AddComponent<TouchInputHandler>();
        handler.Settings = settings.get();
        handler.autoEnabledOnStart = autoEnabledOnStart;
        runtime->EndBatch();
        return handler;
    }
    // The usual start: a live handler and the log subscribed to its manager.
    TouchManager& Start() {
        SpawnHandler();
        TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
        events.Subscribe(manager);
        return manager;
    }

    std::vector<std::string> Frame() {
        runtime->Step();
        return events.Take();
    }
    // A finger down at `from`, moved to `to` the next frame and lifted the frame after; the events of the three.
    std::vector<std::string> Drag(int id, Engine::Vector2 from, Engine::Vector2 to) {
        touches->Down(id, from);
        runtime->Step();
        touches->Move(id, to);
        runtime->Step();
        touches->Up(id);
        runtime->Step();
        return events.Take();
    }
    // Frames in which nothing new is scripted; the events of all of them.
    std::vector<std::string> Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step();
        return events.Take();
    }

    Engine::InputService* input = nullptr;
    Engine::ScriptedTouchSource* touches = nullptr;
    std::unique_ptr<TouchManagerSettings> settings;
    EventLog events;
};

using Lines = std::vector<std::string>;

}  // namespace Testing
