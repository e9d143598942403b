#pragma once
// The runtime's input: in the input phase of every frame it asks its sources for events, takes what was
// pushed into its queue since the previous frame and fixes the frame's touch list from it, the way a
// touch screen reports fingers:
//  - a finger that went down this frame is Began, even if it also moved; its delta is zero;
//  - a finger that moved is Moved, with the movement since the previous frame; without events it is
//    Stationary;
//  - a finger that went up (or was cancelled) appears once more as Ended (Canceled), then disappears;
//  - a finger that went down and up within one frame is Began in that frame and Ended in the next, so no
//    tap is lost. Events a finger cannot take in this frame (the up after such a down, a new down after
//    an up) wait for the next frame, in order.
// Touches stay in the list in the order they began. Times are unscaled.
//
// Tap count: a touch that begins within MultiTapInterval of the end of a tap, within MultiTapRadiusInches
// of where that tap began, counts one more than it (a double tap is 2). A tap is a touch that ended, not
// cancelled, within TapMaxDuration of beginning, without straying beyond MultiTapRadiusInches.
//
// The mouse is finger 0: its button is held while finger 0 is down, and its position is finger 0's last
// position, hovering included.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Input/InputRecorder.h"
#include "engine/Input/InputSource.h"
#include "engine/Input/Key.h"
#include "engine/Input/PointerEventQueue.h"
#include "engine/Input/Touch.h"

namespace Engine {

class InputService final : public RuntimeService {
public:
    // Phones count a second tap within about a third of a second, a fingertip's width away.
    static constexpr float MultiTapInterval = 0.3f;      // seconds from a tap's end to the next touch's begin
    static constexpr float MultiTapRadiusInches = 0.2f;  // about 5 mm: 88 pixels at 440 dpi
    static constexpr float TapMaxDuration = 0.5f;        // seconds; a longer press is not a tap
    static constexpr float FallbackDpi = 160.0f;         // for the radius when the screen reports no density
    // First in the input phase, so that services reading the touch list (the UI) see this frame's.
    static constexpr int ServicePriority = -1000;

    InputService();
    ~InputService() override;

    const std::vector<Touch>& Touches() const { return m_touches; }
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch* FindTouch(int fingerId) const;

    Vector2 MousePosition() const { return m_mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;

    // Where producers of input push; taken at the next input phase.
    PointerEventQueue& Queue() { return m_queue; }

    // Sources are owned by the service and asked in the order they were added.
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    template <typename T, typename... Args>
    T& AddSource(Args&&... args) {
        return static_cast<T&>(AddSource(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    bool RemoveSource(const InputSource& source);

    // Records every event taken from the next frame on, also into `file` when given (replacing an earlier
    // recording). Null when the file cannot be written.
    InputRecorder* StartRecording(const std::filesystem::path& file = {});
    // False when writing the file failed; the recorder stays readable until the next StartRecording.
    bool StopRecording();
    const InputRecorder* Recorder() const { return m_recorder.get(); }

    // Cancels every finger that is down at the next input phase (the window lost focus).
    void CancelAllTouches();

    void OnInput() override;
    void OnShutdown() override;
    int Priority() const override { return ServicePriority; }

private:
    struct Finger {
        Touch touch;
        Vector2 previousPosition{0.0f, 0.0f};  // as reported in the previous frame
        Vector2 downPosition{0.0f, 0.0f};
        double beganTime = 0.0;
        double lastChangeTime = 0.0;
        float maxTravel = 0.0f;
        bool beganThisFrame = false;
    };
    struct LastTap {
        bool valid = false;
        Vector2 position{0.0f, 0.0f};
        double endTime = 0.0;
        int count = 0;
    };

    Finger* FindFinger(int fingerId);
    bool IsBlocked(int fingerId) const;
    void ApplyPointer(const PointerEvent& event, double now);
    void ApplyKey(const KeyEvent& event);
    void FinishFrame(double now);
    int TapCountFor(Vector2 position, double now) const;
    float MultiTapRadius() const;

    PointerEventQueue m_queue;
    std::vector<std::unique_ptr<InputSource>> m_sources;
    std::unique_ptr<InputRecorder> m_recorder;

    std::vector<Finger> m_fingers;  // in the order they began
    std::vector<Touch> m_touches;
    LastTap m_lastTap;
    Vector2 m_mousePosition{0.0f, 0.0f};

    std::array<bool, KeyCount> m_keyHeld{};
    std::array<bool, KeyCount> m_keyDown{};
    std::array<bool, KeyCount> m_keyUp{};
    std::array<bool, KeyCount> m_keyBlocked{};

    // Scratch lists kept between frames so that steady input allocates nothing.
    std::vector<PointerEvent> m_pointerBatch;
    std::vector<KeyEvent> m_keyBatch;
    std::vector<PointerEvent> m_pointerWork;
    std::vector<KeyEvent> m_keyWork;
    std::vector<PointerEvent> m_deferredPointers;
    std::vector<KeyEvent> m_deferredKeys;
    std::vector<int> m_blockedFingers;
};

}  // namespace Engine
