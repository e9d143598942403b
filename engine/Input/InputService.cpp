/*
 * Turns queued pointer and key events into per-frame touch and key states. OnInput lets the
 * sources fill the queue, takes its events, records them, applies them one by one and then
 * publishes the touch list that the queries read. Its working state is the list of fingers, which
 * keeps positions and times between frames. An event that would hide a state before anyone could
 * see it is held back to the next frame, together with the later events of the same finger or key.
 * Taps are remembered between touches so that quick repeats can be counted.
 */
#include "engine/Input/InputService.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Input/Screen.h"

namespace Engine {

namespace {

// A cancelled touch counts as ended too, so GetMouseButtonUp also reports true for it.
bool HasEnded(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

std::string Describe(const PointerEvent& event) {
    return std::string(PointerKindName(event.kind)) + " of finger " + std::to_string(event.fingerId);
}

}  // namespace

InputService::InputService() = default;
InputService::~InputService() = default;

// Searches the published list, which is rebuilt each frame, so the pointer must not be kept beyond
// the frame. FindFinger searches the working state instead.
const Touch* InputService::FindTouch(int fingerId) const {
    for (const Touch& touch : m_touches) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

bool InputService::GetMouseButton(int button) const {
    const Touch* touch = button == 0 ? FindTouch(0) : nullptr;
    return touch && !HasEnded(*touch);
}

bool InputService::GetMouseButtonDown(int button) const {
    const Touch* touch = button == 0 ? FindTouch(0) : nullptr;
    return touch && touch->phase == TouchPhase::Began;
}

bool InputService::GetMouseButtonUp(int button) const {
    const Touch* touch = button == 0 ? FindTouch(0) : nullptr;
    return touch && HasEnded(*touch);
}

// The range test guards the array against a Key value outside the known ones. Held lasts until a
// release is applied, while down and up are cleared at the start of each frame.
bool InputService::GetKey(Key key) const { return KeyIndex(key) < KeyCount && m_keyHeld[KeyIndex(key)]; }
bool InputService::GetKeyDown(Key key) const { return KeyIndex(key) < KeyCount && m_keyDown[KeyIndex(key)]; }
bool InputService::GetKeyUp(Key key) const { return KeyIndex(key) < KeyCount && m_keyUp[KeyIndex(key)]; }

// The service owns the source. The returned reference stays valid while others are added, because
// the vector moves only the pointers, and ends when RemoveSource destroys the object.
InputSource& InputService::AddSource(std::unique_ptr<InputSource> source) {
    m_sources.push_back(std::move(source));
    return *m_sources.back();
}

bool InputService::RemoveSource(const InputSource& source) {
    const auto it = std::find_if(m_sources.begin(), m_sources.end(),
                                 [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
    if (it == m_sources.end()) return false;
    m_sources.erase(it);
    return true;
}

// An earlier recorder is stopped and then destroyed, so pointers returned by previous calls become
// invalid. If the file cannot be opened, no recorder is left at all, not even one in memory.
InputRecorder* InputService::StartRecording(const std::filesystem::path& file) {
    if (m_recorder) m_recorder->Stop();
    const Runtime* runtime = Runtime::CurrentOrNull();
    m_recorder =
        std::make_unique<InputRecorder>(runtime ? runtime->FrameCount() : 0, Screen::Width(), Screen::Height());
    if (!file.empty() && !m_recorder->OpenFile(file)) {
        m_recorder.reset();
        return nullptr;
    }
    return m_recorder.get();
}

bool InputService::StopRecording() { return m_recorder ? m_recorder->Stop() : true; }

// Only queues the cancels, so the touches change when a later OnInput takes them. Each keeps its
// current position, and fingers that have already ended are skipped.
void InputService::CancelAllTouches() {
    for (const Finger& finger : m_fingers) {
        if (!HasEnded(finger.touch)) m_queue.Push(finger.touch.fingerId, PointerKind::Cancel, finger.touch.position);
    }
}

void InputService::OnShutdown() { StopRecording(); }

void InputService::OnInput() {
    const Runtime& runtime = Runtime::Current();
    const std::uint64_t frame = runtime.FrameCount();
    const double now = runtime.UnscaledTime();

    for (auto& source : m_sources) source->Produce(frame, m_queue);
    m_queue.Take(m_pointerBatch, m_keyBatch);
    // Recorded as taken, before anything is held back. A replay passes through the same steps
    // below and holds back the same events by itself; recording the applied events would shift
    // them to later frames.
    if (m_recorder) m_recorder->RecordFrame(frame, m_pointerBatch, m_keyBatch);

    // Fingers that ended last frame have been seen once; the rest start the frame unchanged.
    std::erase_if(m_fingers, [](const Finger& f) { return HasEnded(f.touch); });
    // Stationary is only the starting assumption: events applied below may end the touch, and
    // FinishFrame turns it into Moved if the position changed.
    for (Finger& finger : m_fingers) {
        finger.previousPosition = finger.touch.position;
        finger.touch.phase = TouchPhase::Stationary;
        finger.beganThisFrame = false;
    }
    m_keyDown.fill(false);
    m_keyUp.fill(false);
    m_keyBlocked.fill(false);
    m_blockedFingers.clear();

    // What waited from the last frame comes first, then what arrived since.
    m_pointerWork.swap(m_deferredPointers);
    m_deferredPointers.clear();
    m_pointerWork.insert(m_pointerWork.end(), m_pointerBatch.begin(), m_pointerBatch.end());
    m_keyWork.swap(m_deferredKeys);
    m_deferredKeys.clear();
    m_keyWork.insert(m_keyWork.end(), m_keyBatch.begin(), m_keyBatch.end());

    for (const PointerEvent& event : m_pointerWork) ApplyPointer(event, now);
    for (const KeyEvent& event : m_keyWork) ApplyKey(event);
    m_pointerWork.clear();
    m_keyWork.clear();

    FinishFrame(now);
}

InputService::Finger* InputService::FindFinger(int fingerId) {
    for (Finger& finger : m_fingers) {
        if (finger.touch.fingerId == fingerId) return &finger;
    }
    return nullptr;
}

bool InputService::IsBlocked(int fingerId) const {
    return std::find(m_blockedFingers.begin(), m_blockedFingers.end(), fingerId) != m_blockedFingers.end();
}

// Applies one event or holds it back. Take down, up, down of finger 0 in frame 10: the first down
// gives Began and the other two wait. In frame 11 the up gives Ended, and the second down waits
// again because that touch must still be seen. In frame 12 the ended finger has been erased, and
// the down starts a new touch.
void InputService::ApplyPointer(const PointerEvent& event, double now) {
    const auto defer = [&] {
        if (!IsBlocked(event.fingerId)) m_blockedFingers.push_back(event.fingerId);
        m_deferredPointers.push_back(event);
    };
    // Once one event of a finger waits, the later ones wait behind it.
    if (IsBlocked(event.fingerId)) return defer();

    Finger* finger = FindFinger(event.fingerId);
    if (finger && HasEnded(finger->touch)) return defer();  // a touch that ended this frame is seen once more

    switch (event.kind) {
        case PointerKind::Down: {
            if (finger) {
                LogTags::Input.Warning(Describe(event) + ", which is already down, was ignored");
                return;
            }
            Finger added;
            added.touch.fingerId = event.fingerId;
            added.touch.position = event.position;
            added.touch.phase = TouchPhase::Began;
            // Counted at the press, so the number is known from Began on; it depends on the last
            // tap that FinishFrame stored.
            added.touch.tapCount = TapCountFor(event.position, now);
            added.previousPosition = event.position;
            added.downPosition = event.position;
            added.beganTime = now;
            added.lastChangeTime = now;
            added.beganThisFrame = true;
            m_fingers.push_back(added);
            return;
        }
        case PointerKind::Move:
            if (!finger) {
                if (event.fingerId == 0) m_mousePosition = event.position;  // hover
                return;
            }
            finger->touch.position = event.position;
            return;
        case PointerKind::Up:
        case PointerKind::Cancel:
            if (!finger) {
                LogTags::Input.Warning(Describe(event) + ", which is not down, was ignored");
                return;
            }
            if (finger->beganThisFrame) return defer();  // Began stays visible for a frame
            finger->touch.position = event.position;
            finger->touch.phase = event.kind == PointerKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return;
    }
}

void InputService::ApplyKey(const KeyEvent& event) {
    const std::size_t k = KeyIndex(event.key);
    if (k >= KeyCount) return;
    // A press waits if the key went up this frame, and a release waits if it went down. After one
    // event waits, the key is blocked, so that later ones cannot overtake it.
    if (m_keyBlocked[k] || (event.pressed ? m_keyUp[k] : m_keyDown[k])) {
        // A press and release within one frame: down this frame, up the next.
        m_keyBlocked[k] = true;
        m_deferredKeys.push_back(event);
        return;
    }
    if (event.pressed == m_keyHeld[k]) return;  // key repeat, or a release we never saw pressed
    m_keyHeld[k] = event.pressed;
    (event.pressed ? m_keyDown : m_keyUp)[k] = true;
}

// Runs after all events are applied, so several moves in one frame add up to a single delta and a
// single phase.
void InputService::FinishFrame(double now) {
    const float radius = MultiTapRadius();
    m_touches.clear();
    for (Finger& finger : m_fingers) {
        Touch& touch = finger.touch;
        if (finger.beganThisFrame) {
            touch.deltaPosition = Vector2(0.0f, 0.0f);
            touch.deltaTime = 0.0f;
        } else {
            touch.deltaPosition = touch.position - finger.previousPosition;
            // Only a Stationary touch becomes Moved. Began and Ended stay as they are, though an
            // ending touch still reports its last movement in the delta.
            if (touch.phase == TouchPhase::Stationary && touch.position != finger.previousPosition) {
                touch.phase = TouchPhase::Moved;
            }
            // Measured from the last change, not the last frame. A touch that moved at 1.00 s,
            // rested at 1.02 and moved again at 1.04 reports 0.02 and then 0.04.
            touch.deltaTime = static_cast<float>(now - finger.lastChangeTime);
            if (touch.phase == TouchPhase::Moved) finger.lastChangeTime = now;
        }
        // Keeps the farthest distance from the press, so a finger that slides away and returns is
        // not taken for a tap. It looks at one position per frame, the final one.
        finger.maxTravel = std::max(finger.maxTravel, glm::distance(touch.position, finger.downPosition));

        if (touch.phase == TouchPhase::Ended) {
            // A touch that ends too late or has strayed too far clears the stored tap, so the next
            // press counts from 1 again.
            const bool isTap = now - finger.beganTime <= TapMaxDuration && finger.maxTravel <= radius;
            m_lastTap = isTap ? LastTap{true, finger.downPosition, now, touch.tapCount} : LastTap{};
        } else if (touch.phase == TouchPhase::Canceled) {
            m_lastTap = LastTap{};
        }
        // Kept after the finger lifts, so the mouse position stays at the last place touched until
        // a hover or a new touch changes it.
        if (touch.fingerId == 0) m_mousePosition = touch.position;
        m_touches.push_back(touch);
    }
}

// The interval runs from the end of the previous tap to this press, and the distance is between
// the two press positions. Three quick taps on one spot give 1, 2 and 3.
int InputService::TapCountFor(Vector2 position, double now) const {
    if (m_lastTap.valid && now - m_lastTap.endTime <= MultiTapInterval &&
        glm::distance(position, m_lastTap.position) <= MultiTapRadius()) {
        return m_lastTap.count + 1;
    }
    return 1;
}

float InputService::MultiTapRadius() const {
    // A screen that reports no density would make the radius zero, and then hardly a touch could
    // pass as a tap.
    const float dpi = Screen::Dpi() > 0.0f ? Screen::Dpi() : FallbackDpi;
    return MultiTapRadiusInches * dpi;
}

}  // namespace Engine
