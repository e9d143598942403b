/*
 * Feeds a recorded script into the event queue, one frame at a time. The first Produce call fixes
 * where the script starts, and an index moves forward through the entries, so each is pushed once.
 */
#include "engine/Input/InputScriptPlayer.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Input/Screen.h"

namespace Engine {

InputScriptPlayer::InputScriptPlayer(InputRecording script) : m_script(std::move(script)) {}

void InputScriptPlayer::Produce(std::uint64_t frame, PointerEventQueue& queue) {
    if (!m_started) {
        m_started = true;
        // One less than the first frame seen, so a first call at frame 240 plays script frame 1.
        m_startFrame = frame - 1;
        if (Screen::Width() != m_script.ScreenWidth() || Screen::Height() != m_script.ScreenHeight()) {
            LogTags::Input.Info("Input script recorded at " + std::to_string(m_script.ScreenWidth()) + "x" +
                                std::to_string(m_script.ScreenHeight()) + " is scaled to the screen's " +
                                std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()));
        }
    }
    m_currentFrame = frame - m_startFrame;
    // Worked out on each call, so a resize during playback is followed. From 1080 wide to 540, x
    // 540 becomes 270.
    const Vector2 scale(static_cast<float>(Screen::Width()) / static_cast<float>(m_script.ScreenWidth()),
                        static_cast<float>(Screen::Height()) / static_cast<float>(m_script.ScreenHeight()));
    const auto& entries = m_script.Entries();
    // Using <= also pushes entries whose frame went by without a call.
    while (m_next < entries.size() && entries[m_next].frame <= m_currentFrame) {
        const auto& event = entries[m_next].event;
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            PointerEvent scaled = *pointer;
            scaled.position *= scale;
            queue.Push(scaled);
        } else {
            queue.Push(std::get<KeyEvent>(event));
        }
        ++m_next;
    }
}

}  // namespace Engine
